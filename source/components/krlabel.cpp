#include "krlabel.h"

#include "krcamera.h"
#include "krfont.h"
#include "krshader.h"
#include "krtext3d.h"

#include <algorithm>

namespace {

constexpr std::int64_t labelGlyphIds = 300000;

} // namespace

KRLabel::KRLabel(const std::string& objectName, const KRDictionary& table, std::int32_t tableLanguage,
                 std::int32_t id, const KRFont2D& font, KRLight*, Camera& camera)
    : KRCaptionComponent(objectName, labelGlyphIds, {table, tableLanguage, id, font}, labelFront)
{
    initialization(caption, camera);
}

KRLabel::KRLabel(const std::string& objectName, const std::u16string& text, const KRFont2D& font, KRLight*,
                 Camera& camera)
    : KRCaptionComponent(objectName, labelGlyphIds, {text, font}, labelFront)
{
    initialization(caption, camera);
}

void KRLabel::initialization(const std::u16string& text, Camera& camera)
{
    initCaption(text, camera);
}

void KRLabel::enableWrapping()
{
    wrapping = true;
}

void KRLabel::setOptimizeTextShader(KRShader* newShader)
{
    optimizeTextShader = newShader;
}

void KRLabel::initLabel()
{
    if (optimized) {
        prepareGLBuffers();
    }
    const std::u16string text = caption;
    if (wrapping) {
        initWrapperLabel2D(text);
        return;
    }
    initLabel2D(text);
    if (!text.empty()) {
        textAlign2D();
    }
}

void KRLabel::initWrapperLabel2D(const std::u16string& text)
{
    const glm::vec3 s = transform->getScalingVector();
    const float gs = glyphScale;
    const float right = (width / 2.0f) * s.x;
    glm::vec3 p = layoutStart(s);
    p.y = height * s.y;
    std::int32_t k = 0;
    for (const char16_t c : text) {
        const std::shared_ptr<KRCharacter2D> glyph = newGlyph2D(c);
        if (!glyph) {
            continue;
        }
        chars2D[k] = glyph;
        const float a = glyphAdvance2D(*glyph);
        maxHeightChar = std::max(maxHeightChar, static_cast<float>(glyph->character.rows));
        const auto glyphTransform = enterGlyph2D(*glyph, p, gs);
        if (p.x + gs * a <= right) {
            p.x += gs * a;
            textWidth += gs * a;
        } else {
            checkGap(k, p);
        }
        fixGlyph(*glyphTransform, gs * a, s);
        ++k;
    }
}

void KRLabel::checkGap(std::int32_t k, glm::vec3& p)
{
    const glm::vec3 s = transform->getScalingVector();
    const float gs = glyphScale;
    // The word: back from k to the glyph after a blank, never to glyph 0.
    std::int32_t first = k + 1;
    for (std::int32_t j = k; j > 0 && chars2D.at(j)->name != " "; --j) {
        first = j;
    }
    p.x = -(width / 2.0f) * s.x;
    p.y -= (height / 2.0f) * s.y;
    for (std::int32_t j = first; j <= k; ++j) {
        KRCharacter2D& glyph = *chars2D.at(j);
        const float a = glyphAdvance2D(glyph);
        glyph.transform->setTranslation(p);
        // The moved glyph's matrix follows the label's again at once.
        fixGlyph(*glyph.transform, gs * a, s);
        p.x += gs * a;
    }
}

void KRLabel::draw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    if (shader != nullptr) {
        shader->useProgram();
    }
    mcp.projection = camera.getProjectionMatrix();
    mcp.cameraMatrix = camera.getCameraMatrix();
    mcp.cameraPosition = camera.getPosition();
    currentColor = hoverHit ? hoverTextColour : textColour;
    if (optimized) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, font2D->atlasTexture);
        optimizeDraw(camera);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        drawCaption(camera, currentColor);
    }
}

void KRLabel::prepareGLBuffers()
{
    if (batchVao != 0) {
        return;
    }
    batchVertices.reserve(batchGlyphs * floatsPerBatchGlyph);
    makeBatchBuffers(static_cast<GLsizeiptr>(batchStartBytes));
}

void KRLabel::optimizeDraw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    KRShader* program = optimizeTextShader != nullptr ? optimizeTextShader : textShader;
    if (program == nullptr || batchVao == 0) {
        return;
    }
    batchVertices.clear();
    for (const auto& [index, glyph] : chars2D) {
        glyph->appendVertices(batchVertices);
    }
    drawBatch(*this, *program, camera);
}
