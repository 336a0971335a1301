#pragma once

// The one-line caption of a boxed component (button, letter cubes, switch,
// label): one drawable glyph per character, each on its own transform below
// the component's transform, laid out on the front face, shrunk to fit the
// box and centred.
//
// Order of set-up: constructor (which picks the font with takeFont2D,
// takeFont3D or takeTableText), setSize, setFontSize / setPadding,
// setTransform, setTextShader, initLabel. The layout reads the box size, the
// transform's scaling vector and the text program, so initLabel comes last.

#include "krboxmesh.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Camera;
class KRCharacter2D;
class KRCharacter3D;
class KRDictionary;
class KRFont2D;
class KRFont3D;
class KRShader;

// Where a caption comes from: an entry of the text table or a literal text,
// in 2D glyphs of the 2D font or (a literal only) in 3D glyphs of the 3D
// font. The components' constructors take one of the three.
struct KRCaptionSource {
    // The table's text for (language, id) in 2D glyphs; the component keeps
    // the table, the language and the id for updateText.
    KRCaptionSource(const KRDictionary& table, std::int32_t language, std::int32_t id, const KRFont2D& font);
    KRCaptionSource(const std::u16string& text, const KRFont2D& font);
    KRCaptionSource(const std::u16string& text, const KRFont3D& font);

    std::u16string text;
    const KRDictionary* table = nullptr;
    std::int32_t language = 0;
    std::int32_t id = 0;
    const KRFont2D* font2D = nullptr;
    const KRFont3D* font3D = nullptr;
};

class KRCaptionComponent : public KRBoxComponent {
public:
    // How far in front of the box's front face (depth / 2) the caption lies:
    // while it is laid out and after it has been aligned.
    struct Front {
        float layout;
        float aligned;
    };
    static constexpr Front buttonFront{0.02f, 0.03f};

    // glyphIdStart: the first offset of the glyph transform ids (the ids are
    // the component transform's id plus a counter that is never reset).
    // caption, the font, is3D and glyphScale (0.024 for 2D, 0.0004 for 3D
    // glyphs) and the table fields come from the source.
    KRCaptionComponent(const std::string& objectName, std::int64_t glyphIdStart, const KRCaptionSource& source,
                       Front captionFront = buttonFront);
    ~KRCaptionComponent() override;

    // glyphScale = size / 100000 for 3D glyphs, size / 1667 for 2D glyphs;
    // used by the next layout.
    virtual void setFontSize(float size);
    // Horizontal padding on each side, in percent of the width (2D fitting).
    virtual void setPadding(std::int32_t percent);
    // The program the glyphs draw with. Not owned.
    virtual void setTextShader(KRShader* newShader);
    // Drops the glyphs, zeroes textWidth and maxHeightChar, and re-enters the
    // component's transform (now without children) under its parent in
    // objectTree.
    virtual void clear();
    // clear, caption = text, initLabel.
    virtual void setLabel(const std::u16string& text);
    virtual std::u16string getLabel() const;
    // clear, language stored, caption re-read from the text table under
    // textId, initLabel. Without a table nothing changes.
    virtual void updateText(std::int32_t newLanguage);
    // Lays out caption: initLabel3D or initLabel2D, then (for a non-empty
    // caption) textAlign3D or textAlign2D.
    virtual void initLabel();

    // The steps of initLabel.
    // One glyph per character from the left edge of the box, each with its
    // transform (see createTransform); 2D glyph transforms also enter
    // objectTree below the component's transform. Adds to textWidth and
    // maxHeightChar without resetting them.
    virtual void initLabel3D(const std::u16string& text);
    virtual void initLabel2D(const std::u16string& text);
    // A caption that fits the box is centred; one wider than the box and
    // than 1.0 is drawn at 1/2, 1/3, ... of its size, the first that fits
    // (or is no wider than 1.0), centred, 0.1 in front of the face.
    virtual void textAlign3D();
    // A caption wider than the box less its padding shrinks in steps of
    // 0.001 until it fits; then alignCenter.
    virtual void textAlign2D();
    // Centres the 2D caption on the component's origin at glyph scale u.
    virtual void alignCenter(float u);

    // Does nothing: nothing raises a component's key-press event.
    virtual void handlerKeyPress(KRMaterialObject* sender, KRKeyboardEventArgs* args);

    // Draws every glyph of the caption (3D if is3D, else 2D) with textShader
    // in the colour. Nothing without a text program.
    void drawCaption(Camera& camera, const glm::vec4& colour);

    std::map<std::int32_t, std::shared_ptr<KRCharacter3D>> chars3D;
    std::map<std::int32_t, std::shared_ptr<KRCharacter2D>> chars2D;
    std::int32_t padding = 1;
    bool is3D = false;
    // Text table of the caption; null for a literal caption. Not owned.
    const KRDictionary* dictionary = nullptr;
    std::int32_t language = 0;
    std::int32_t textId = 0;
    KRShader* textShader = nullptr;
    const KRFont3D* font3D = nullptr;
    const KRFont2D* font2D = nullptr;
    float glyphScale = 1.0f;
    std::u16string caption;
    // Width of the laid-out caption: sum of scale * advance over the glyphs.
    float textWidth = 0.0f;
    // Greatest glyph height of the caption, in the font's units.
    float maxHeightChar = 0.0f;
    std::int64_t glyphIdCounter;
    Front front;

protected:
    // hoverHit cleared, the camera's view matrix copied into mcp, caption =
    // text, handlerKeyPress appended to onKeyPress.
    void initCaption(const std::u16string& text, const Camera& camera);
    // A new transform below the component's, with the next glyph id, at p
    // with the scale on all three axes, given to the glyph.
    std::shared_ptr<KRTransform> createTransform(KRMaterialObject& glyph, const glm::vec3& p, float scale);
    // The 2D glyph of a character; one outside the font's ranges shows the
    // font's placeholder character. Null when the font has neither.
    std::shared_ptr<KRCharacter2D> newGlyph2D(char16_t c) const;
    // The glyph on its transform (createTransform) entered in objectTree
    // below the component's, with the text program and the light, buffers made.
    std::shared_ptr<KRTransform> enterGlyph2D(KRCharacter2D& glyph, const glm::vec3& p, float scale);
    // Advance of a 2D glyph in the font's pixels.
    static float glyphAdvance2D(const KRCharacter2D& glyph);
    // The component's dimension set from its size; the first glyph's place
    // at the box's left and bottom edges, in front of the face.
    glm::vec3 layoutStart(const glm::vec3& s);
    // Dimension of one glyph step, then the matrix below the component's.
    void fixGlyph(KRTransform& glyphTransform, float step, const glm::vec3& s);

private:
    struct Placed {
        KRTransform* transform;
        float advance;
    };
    std::vector<Placed> glyphsInOrder(bool threeD) const;
    void readyGlyph(KRMaterialObject& glyph);
    void advanceGlyph(KRTransform& glyphTransform, glm::vec3& p, float scale, float advance, const glm::vec3& s);
    void placeGlyph(KRTransform& glyphTransform, const glm::vec3& p, float scale, float advance, const glm::vec3& s);
};
