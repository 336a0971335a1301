#pragma once

// The main menu's value field: a box with a short line of 2D glyphs in front
// of it, clipped to the box by the stencil. Holds an integer with optional
// bounds, one of a list of strings, or a scrolling message. Normally drawn
// in one batch from the glyph atlas.

#include "kreditfield.h"
#include "krglyphbatch.h"
#include "krevents.h"
#include "krfont.h"

#include <cstdint>
#include <string>
#include <vector>

class Camera;
class KRLight;
class KRShader;

class KREdit2D : public KREditField<KRCharacter2D>, public KRGlyphBatch {
public:
    // Characters the batch buffer holds before it has to grow.
    static constexpr std::size_t batchCapacity = 1000;
    // Floats of one character in the batch: six corners of x, y, z, w, u, v.
    static constexpr std::size_t floatsPerChar = KRGlyphBatch::floatsPerGlyph;

    // The light is not used here (the owner calls addLight). The font must
    // outlive the field.
    KREdit2D(const std::string& objectName, KRFont2D& font, KRLight* light, Camera& camera);
    // Box, bar while hovered, then the text clipped to the box; a ticker
    // steps left and wraps. Fatal, naming the field, when the text program
    // of the road taken is not set (the batched one, or the single-glyph
    // one for a text).
    void draw(Camera& camera) override;
    virtual void setPadding(std::int32_t percent);
    void setFontSize(float size) override;
    virtual void setOptimizeBarShader(KRShader* program);
    virtual void setOptimizeTextShader(KRShader* program);
    virtual void setOptimizePickingTextShader(KRShader* program);
    // Bar x: x less the bar's advance * 0.045 * glyphScale (in double).
    void moveBar(float x) override;
    // The text of the last scrolling message.
    virtual const std::u16string& getText() const;
    // The whole text in one draw call from the atlas; fatal, naming the
    // field, before setOptimizeTextShader.
    virtual void optimizeDraw(Camera& camera);
    // A new batch vertex array and buffer of batchCapacity characters
    // (dynamic draw): attribute 0 four floats at 0, attribute 1 two floats at
    // 16, stride 24. Frees the previous pair.
    virtual void prepareGLBuffers();
    void drawBar(Camera& camera);

    std::int32_t padding = 1;
    KRFont2D* font;
    KRShader* optimizeBarShader = nullptr;
    KRShader* optimizeTextShader = nullptr;
    KRShader* optimizePickingTextShader = nullptr;
    KREvent<KREdit2D, KREventArgs> onEnter;

protected:
    std::shared_ptr<KRCharacter2D> makeGlyph(char16_t code) const override;
    std::uint32_t pixelAdvance(const KRCharacter2D& glyph) const override;
    KRShader* barProgram() const override;
    float textInset() const override;
    void textSet() override;
    void raiseEnter() override;

private:
    // The program, or a fatal error naming the field and the setter.
    KRShader& requireProgram(KRShader* program, const char* setter) const;

    KREventArgs enterArgs_;
};
