#pragma once

// Text without a visible box: dialog questions, the About text, the key-help
// line and the upper panel's values. The box is built for picking and as
// the frame of the layout, never drawn. The text is white, (0.6, 1, 1) while
// the mouse is over it; it can wrap over several lines and can be drawn in
// one batch from the glyph atlas.

#include "krcaption.h"
#include "krglyphbatch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Camera;
class KRDictionary;
class KRFont2D;
class KRLight;
class KRShader;

class KRLabel : public KRCaptionComponent, public KRGlyphBatch {
public:
    static constexpr Front labelFront{0.1f, 0.1f};
    static constexpr glm::vec4 textColour{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 hoverTextColour{0.6f, 1.0f, 1.0f, 1.0f};
    // The batch buffer: 240000 bytes at first, room for 1666 glyphs of six
    // vertices of six floats; a longer text grows it.
    static constexpr std::size_t batchStartBytes = 240000;
    static constexpr std::size_t floatsPerBatchGlyph = KRGlyphBatch::floatsPerGlyph;
    static constexpr std::size_t batchGlyphs = batchStartBytes / (floatsPerBatchGlyph * sizeof(float));

    // The text is the table's text for (language, text id); updateText
    // re-reads it. The light is not kept (addLight gives one).
    KRLabel(const std::string& objectName, const KRDictionary& table, std::int32_t tableLanguage, std::int32_t id,
            const KRFont2D& font, KRLight* light, Camera& camera);
    KRLabel(const std::string& objectName, const std::u16string& text, const KRFont2D& font, KRLight* light,
            Camera& camera);

    // hoverHit cleared, camera matrix copied, caption = text, handlerKeyPress
    // appended to onKeyPress.
    virtual void initialization(const std::u16string& text, Camera& camera);
    // Lay the text out over several lines; call before initLabel.
    virtual void enableWrapping();
    // The program of the batched drawing (textShader when none). Not owned.
    virtual void setOptimizeTextShader(KRShader* newShader);
    // Batch buffers first when `optimized` is set; then the wrapped layout,
    // or the one-line layout shrunk to fit and centred.
    void initLabel() override;
    // From the top-left corner of the box, line after line (h / 2 apart); a
    // word that does not fit moves to the next line.
    virtual void initWrapperLabel2D(const std::u16string& text);
    // Moves the word that ends with glyph k to the start of the next line
    // and leaves p after it. A blank stays at the end of its line; glyph 0
    // never moves.
    virtual void checkGap(std::int32_t k, glm::vec3& p);
    // The text in white, or (0.6, 1, 1) while hovered; box and stencil are
    // not touched.
    void draw(Camera& camera) override;
    // All glyphs in one draw from the atlas, in (0.9, 0.9, 0.9).
    virtual void optimizeDraw(Camera& camera);
    // The batch vertex array and buffer (made once).
    virtual void prepareGLBuffers();

    bool wrapping = false;
    KRShader* optimizeTextShader = nullptr;
};
