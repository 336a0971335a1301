#include "kredit2d.h"

#include "krcamera.h"
#include "krerror.h"
#include "krshader.h"
#include "krutf8.h"

#include <algorithm>

namespace {

constexpr char16_t fallbackCode = 0x00A4;

const glm::vec4 hoverBoxColour(0.32f, 0.84f, 0.63f, 1.0f);
const glm::vec4 textColour(0.9f, 0.9f, 0.9f, 1.0f);
const glm::vec4 selectedTextColour(0.2f, 0.24f, 0.83f, 1.0f);

} // namespace

KREdit2D::KREdit2D(const std::string& objectName, KRFont2D& textFont, KRLight* /*light*/, Camera& camera)
    : KREditField(objectName, camera,
                  Traits{.glyphScale = 0.024f,
                         .glyphIdStart = 22000,
                         .tickerSpeed = 0.1f,
                         .advanceFactor = 0.9f,
                         .zGap = 0.02,
                         .glyphsInObjectTree = true,
                         .changeTextFromStart = true}),
      font(&textFont)
{
    optimized = true;
}

std::shared_ptr<KRCharacter2D> KREdit2D::makeGlyph(char16_t code) const
{
    // A character the font has no record of shows the fallback's.
    auto found = font->characters.find(code);
    if (found == font->characters.end()) {
        found = font->characters.find(fallbackCode);
    }
    const Character2D record = found != font->characters.end()
                                   ? found->second
                                   : Character2D{0, glm::vec2(0.0f), glm::vec2(0.0f), 0, 0, glm::vec4(0.0f)};
    return std::make_shared<KRCharacter2D>(krEncodeUtf8(code), record);
}

std::uint32_t KREdit2D::pixelAdvance(const KRCharacter2D& glyph) const
{
    return glyph.character.advance >> 6;
}

KRShader* KREdit2D::barProgram() const
{
    return textShader;
}

float KREdit2D::textInset() const
{
    return width * static_cast<float>(2 * padding) / 100.0f;
}

void KREdit2D::textSet()
{
    if (optimized) {
        prepareGLBuffers();
    }
}

void KREdit2D::raiseEnter()
{
    onEnter(this, &enterArgs_);
}

void KREdit2D::setPadding(std::int32_t percent)
{
    padding = percent;
}

void KREdit2D::setFontSize(float size)
{
    glyphScale = size / 1667.0f;
}

void KREdit2D::setOptimizeBarShader(KRShader* program)
{
    optimizeBarShader = program;
}

void KREdit2D::setOptimizeTextShader(KRShader* program)
{
    optimizeTextShader = program;
}

void KREdit2D::setOptimizePickingTextShader(KRShader* program)
{
    optimizePickingTextShader = program;
}

void KREdit2D::moveBar(float x)
{
    const double offset = static_cast<double>(pixelAdvance(*bar)) * 0.045 * static_cast<double>(glyphScale);
    barPosition.x = static_cast<float>(static_cast<double>(x) - offset);
    placeBar();
}

const std::u16string& KREdit2D::getText() const
{
    return tickerText;
}

KRShader& KREdit2D::requireProgram(KRShader* program, const char* setter) const
{
    if (program == nullptr) {
        throw KRFatalError("Error! Edit field \"" + name + "\": draw before " + setter);
    }
    return *program;
}

void KREdit2D::draw(Camera& camera)
{
    if (optimized) {
        requireProgram(optimizeTextShader, "setOptimizeTextShader");
    } else if (!glyphs.empty()) {
        requireProgram(textShader, "setTextShader");
    }
    KRMaterialObject::draw(camera);
    currentColor = hoverHit ? hoverBoxColour : color;
    drawClippingBox(camera);
    if (hoverHit) {
        drawBar(camera);
    }
    if (optimized) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, font->atlasTexture);
        optimizeDraw(camera);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        for (auto& [key, glyph] : glyphs) {
            tickerStep(*glyph);
            const bool picked = glyph->selected && pickingTextShader != nullptr;
            glyph->draw(picked ? *pickingTextShader : *textShader, false, camera,
                        picked ? selectedTextColour : textColour);
        }
    }
    wrapTicker();
}

void KREdit2D::optimizeDraw(Camera& camera)
{
    KRShader& program = requireProgram(optimizeTextShader, "setOptimizeTextShader");
    KRMaterialObject::draw(camera);
    batchVertices.clear();
    for (auto& [key, glyph] : glyphs) {
        tickerStep(*glyph);
        glyph->appendVertices(batchVertices);
    }
    if (batchVao == 0) {
        // changeText alone never made the batch buffers.
        prepareGLBuffers();
    }
    drawBatch(*this, program, camera);
}

void KREdit2D::prepareGLBuffers()
{
    makeBatchBuffers(static_cast<GLsizeiptr>(batchCapacity * floatsPerChar * sizeof(float)));
}

void KREdit2D::drawBar(Camera& camera)
{
    blinkBar(camera);
    if (bar->shader != nullptr) {
        bar->draw(*bar->shader, false, camera, barColor);
    }
}
