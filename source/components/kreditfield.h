#pragma once

// What the 2D and the 3D edit field share: the value, enum and ticker
// operations, the layout of one character at the caret, the typing keys and
// the ticker's step and wrap. The glyph type (KRCharacter2D or KRCharacter3D)
// and a few hooks make the difference.
//
// Layout, in the field transform's local coordinates: the text runs along x
// on a line at y = -H/4 * sy, just in front of the box. textStart is the
// caret: where the next character goes. Glyph keys are 1..charCount in text
// order, without gaps.

#include "krboxmesh.h"
#include "krtext3d.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Camera;
class KRDictionary;
class KRShader;

template <class Glyph>
class KREditField : public KRBoxComponent {
public:
    using GlyphMap = std::map<std::int32_t, std::shared_ptr<Glyph>>;

    // GLFW key codes the typing handles.
    static constexpr int keyEnter = 257;
    static constexpr int keyBackspace = 259;
    static constexpr int keyDelete = 261;
    static constexpr int keyRight = 262;
    static constexpr int keyLeft = 263;

    ~KREditField() override;

    // Stores the transform and makes the caret bar under textContainer, at the
    // start position. Reads the box size, glyphScale, the shaders and the
    // light as they are now; every text operation needs it first.
    void setTransform(std::shared_ptr<KRTransform> t) override;

    virtual void setFontSize(float size) = 0;
    virtual void setBarShader(KRShader* program);
    virtual void setTextShader(KRShader* program);
    virtual void setPickingTextShader(KRShader* program);

    // Caret and bar to the left or the right edge of the text area.
    virtual void moveBarToStartPosition();
    virtual void moveBarToEndPosition();
    // Bar to x (the caret's x), less the field's own bar offset.
    virtual void moveBar(float x) = 0;

    // Drops the text; the caret position, isTicker and value stay.
    virtual void clear();

    // Clamped to min..max unless min == max, then shown in decimal.
    virtual void setValue(std::int32_t newValue);
    virtual std::int32_t getValue() const;
    // Shows the text (each byte one character), as plain text.
    virtual void changeText(const std::string& text);
    // Takes a signed 32-bit decimal text as the value and shows it; any other
    // text is a fatal error naming the field and the text.
    virtual void setText(const std::string& text);
    // Adds the text at the caret after clearing, as plain text.
    virtual void setString(const std::string& text);
    // Shows the stored table's text of textId in the language, as a ticker.
    virtual void updateText(std::int32_t newLanguage);
    virtual void setTicker(const KRDictionary* table, std::int32_t newLanguage, std::int32_t id);
    virtual void setTicker(std::int32_t id);
    // A scrolling message: cleared, caret to the end position, then the text.
    virtual void setTicker(std::u16string_view text);
    virtual void setEnum(const std::string& text, std::int32_t index);
    // One step through enumStrings, clamped like setValue and to the list.
    virtual void nextEnum();
    virtual void prevEnum();

    // One character at the caret (a 16-bit code unit). Digits only when
    // numericOnly. Raises the field transform's change event.
    void addChar(char16_t code);
    // Enter, Backspace, Delete, Right and Left; other keys do nothing.
    void keyDown(KRMaterialObject* sender, KRKeyboardEventArgs* args);
    // A press on a text glyph selects it; with Shift (mods 1) it joins the
    // selection, otherwise it replaces it.
    void handlerOnMouseButtonPress(KRMaterialObject* sender, KRMouseEventArgs* args);

    // The layout advance of a glyph of this field.
    float advanceOf(const Glyph& glyph) const;

    GlyphMap glyphs;
    std::shared_ptr<Glyph> bar;
    std::shared_ptr<KRTransform> textContainer;
    const KRDictionary* dictionary = nullptr;
    std::int32_t language = 0;
    std::int32_t textId = 0;
    float glyphScale;
    std::int32_t charCount = 0;
    std::int32_t caretIndex = 0;
    KRShader* barShader = nullptr;
    KRShader* textShader = nullptr;
    KRShader* pickingTextShader = nullptr;
    glm::vec3 textStart{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 barPosition{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 fieldScale{std::numeric_limits<float>::quiet_NaN()};
    std::u16string tickerText;
    float textWidth = 0.0f;
    float barWidth = 0.0f;
    std::shared_ptr<KRTransform> parentTransform;
    bool barLit = false;
    bool isTicker = false;
    glm::vec4 barColor{0.1f, 0.1f, 0.1f, 1.0f};
    std::int64_t glyphIdCounter;
    bool numericOnly = false;
    float tickerSpeed;
    std::int32_t value = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    bool wrapped = false;
    std::vector<std::string> enumStrings;

protected:
    struct Traits {
        float glyphScale;          // starting scale of the text
        std::int64_t glyphIdStart; // first offset of the glyph transform ids
        float tickerSpeed;         // starting ticker step
        float advanceFactor;       // layout advance = whole pixels * factor * glyphScale
        double zGap;               // the text stands this far in front of the box
        bool glyphsInObjectTree;   // glyph transforms enter objectTree; clear resets it
        bool changeTextFromStart;  // changeText moves the caret to the start first
    };

    KREditField(const std::string& objectName, Camera& camera, const Traits& traits);

    // A new glyph of the character with the font's record (or its fallback).
    virtual std::shared_ptr<Glyph> makeGlyph(char16_t code) const = 0;
    // The glyph's advance in whole pixels.
    virtual std::uint32_t pixelAdvance(const Glyph& glyph) const = 0;
    // The program the bar draws with.
    virtual KRShader* barProgram() const = 0;
    // Left and right inset of the text area.
    virtual float textInset() const { return 0.0f; }
    // After setText, setEnum and setTicker.
    virtual void textSet() {}
    virtual void raiseEnter() = 0;

    // The leftward step of a ticker glyph (nothing for plain text).
    void tickerStep(Glyph& glyph);
    // After the draw's steps: the wrap to the right once the last glyph has
    // passed the left edge; sets wrapped.
    void wrapTicker();
    // The blink phase of the bar at the camera's frame time.
    void blinkBar(const Camera& camera);
    // The box in currentColor, marking the stencil with 1; then text is drawn
    // only where the mark is, and clears it.
    void drawClippingBox(Camera& camera);

    const Traits traits_;

    // textContainer to barPosition, relative to the field.
    void placeBar();

private:
    void requireTransform(const char* operation) const;
    // Caret and bar position at the left (start) or the right (end) edge.
    void placeCaret(bool atEnd);
    // Moves a glyph to x on the text line, relative to the field.
    void placeGlyph(Glyph& glyph, float x);
    void shiftAll(float dx);
    void addBytes(const std::string& text);
    void stepEnum(int step);
    std::int32_t clamped(std::int64_t v) const;
    // Removes the glyph under key and renumbers the keys after it.
    void removeGlyph(std::int32_t key);
    void enter();
    void backspace();
    void deleteForward();

    KREventArgs changeArgs_;
};

extern template class KREditField<KRCharacter2D>;
extern template class KREditField<KRCharacter3D>;
