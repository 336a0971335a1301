#include "krcaption.h"

#include "krcamera.h"
#include "krcomponentsize.h"
#include "krdictionary.h"
#include "krfont.h"
#include "krshader.h"
#include "krtext3d.h"
#include "krutf8.h"

#include <algorithm>

namespace {

constexpr float shrinkStep = 0.001f;
// How far in front of the face a 3D caption shrunk by a divisor lies.
constexpr float shrunkFront3D = 0.1f;

float advance3D(const KRCharacter3D& glyph)
{
    return static_cast<float>((glyph.glyph->character.advance >> 6) * 60);
}

float height3D(const KRCharacter3D& glyph)
{
    return static_cast<float>(glyph.glyph->character.height);
}

float advance2D(const KRCharacter2D& glyph)
{
    return static_cast<float>(glyph.character.advance >> 6);
}

// The 2D record of a character; one outside the font's ranges shows the
// font's placeholder character. Null when the font has neither.
const Character2D* record2D(const KRFont2D& font, char16_t code)
{
    for (const char16_t c : {code, char16_t{0x00A4}}) {
        if (const auto found = font.characters.find(c); found != font.characters.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

} // namespace

KRCaptionSource::KRCaptionSource(const KRDictionary& textTable, std::int32_t textLanguage, std::int32_t textId,
                                 const KRFont2D& font)
    : text(textTable.text(textLanguage, textId)), table(&textTable), language(textLanguage), id(textId), font2D(&font)
{
}

KRCaptionSource::KRCaptionSource(const std::u16string& literal, const KRFont2D& font) : text(literal), font2D(&font) {}

KRCaptionSource::KRCaptionSource(const std::u16string& literal, const KRFont3D& font) : text(literal), font3D(&font) {}

KRCaptionComponent::KRCaptionComponent(const std::string& objectName, std::int64_t glyphIdStart,
                                       const KRCaptionSource& source, Front captionFront)
    : KRBoxComponent(objectName),
      is3D(source.font3D != nullptr),
      dictionary(source.table),
      language(source.language),
      textId(source.id),
      font3D(source.font3D),
      font2D(source.font2D),
      glyphScale(is3D ? 0.0004f : 0.024f),
      caption(source.text),
      glyphIdCounter(glyphIdStart),
      front(captionFront)
{
}

KRCaptionComponent::~KRCaptionComponent() = default;

void KRCaptionComponent::initCaption(const std::u16string& text, const Camera& camera)
{
    hoverHit = false;
    mcp.cameraMatrix = camera.getCameraMatrix();
    caption = text;
    onKeyPress += [this](KRMaterialObject* sender, KRKeyboardEventArgs* args) { handlerKeyPress(sender, args); };
}

void KRCaptionComponent::handlerKeyPress(KRMaterialObject*, KRKeyboardEventArgs*) {}

void KRCaptionComponent::setFontSize(float size)
{
    glyphScale = is3D ? size / 100000.0f : size / 1667.0f;
}

void KRCaptionComponent::setPadding(std::int32_t percent)
{
    padding = percent;
}

void KRCaptionComponent::setTextShader(KRShader* newShader)
{
    textShader = newShader;
}

void KRCaptionComponent::clear()
{
    chars3D.clear();
    chars2D.clear();
    textWidth = 0.0f;
    maxHeightChar = 0.0f;
    if (objectTree) {
        objectTree->remove(transform);
        objectTree->insert(transform->getParent(), transform);
    }
}

void KRCaptionComponent::setLabel(const std::u16string& text)
{
    clear();
    caption = text;
    initLabel();
}

std::u16string KRCaptionComponent::getLabel() const
{
    return caption;
}

void KRCaptionComponent::updateText(std::int32_t newLanguage)
{
    if (dictionary == nullptr) {
        return;
    }
    clear();
    language = newLanguage;
    caption = std::u16string(dictionary->text(language, textId));
    initLabel();
}

void KRCaptionComponent::initLabel()
{
    const std::u16string text = caption;
    if (is3D) {
        initLabel3D(text);
        if (!text.empty()) {
            textAlign3D();
        }
    } else {
        initLabel2D(text);
        if (!text.empty()) {
            textAlign2D();
        }
    }
}

std::shared_ptr<KRTransform> KRCaptionComponent::createTransform(KRMaterialObject& glyph, const glm::vec3& p,
                                                                 float scale)
{
    auto glyphTransform = std::make_shared<KRTransform>(transform);
    glyphTransform->setId(transform->getId() + glyphIdCounter);
    ++glyphIdCounter;
    glyphTransform->setTranslation(p);
    glyphTransform->setScaling(scale, scale, scale);
    glyph.setTransform(glyphTransform);
    return glyphTransform;
}

void KRCaptionComponent::readyGlyph(KRMaterialObject& glyph)
{
    glyph.setShader(textShader);
    if (light != nullptr) {
        glyph.addLight(light);
    }
    glyph.initBuffers();
}

void KRCaptionComponent::fixGlyph(KRTransform& glyphTransform, float step, const glm::vec3& s)
{
    glyphTransform.setDimension(step * s);
    glyphTransform.updateRelativeTransformation(*transform);
}

void KRCaptionComponent::placeGlyph(KRTransform& glyphTransform, const glm::vec3& p, float scale, float advance,
                                    const glm::vec3& s)
{
    glyphTransform.setTranslation(p);
    glyphTransform.setScaling(scale, scale, scale);
    fixGlyph(glyphTransform, scale * advance, s);
}

glm::vec3 KRCaptionComponent::layoutStart(const glm::vec3& s)
{
    krFitDimensionToSize(*this);
    return glm::vec3(-(width / 2.0f) * s.x, -(height / 2.0f) * s.y, depth / 2.0f + front.layout);
}

// One laid-out glyph: its place advances by scale * advance, and so does the
// caption's width; then the glyph's dimension and matrix.
void KRCaptionComponent::advanceGlyph(KRTransform& glyphTransform, glm::vec3& p, float scale, float advance,
                                      const glm::vec3& s)
{
    p.x += scale * advance;
    textWidth += scale * advance;
    fixGlyph(glyphTransform, scale * advance, s);
}

void KRCaptionComponent::initLabel3D(const std::u16string& text)
{
    const glm::vec3 s = transform->getScalingVector();
    const float gs = glyphScale;
    std::int32_t i = 0;
    glm::vec3 p = layoutStart(s);
    for (const char16_t c : text) {
        auto glyph = std::make_shared<KRCharacter3D>(krEncodeUtf8(c), font3D->getChar3D(c));
        chars3D[i] = glyph;
        ++i;
        const float a = advance3D(*glyph);
        p.y = -(height3D(*chars3D.at(0)) * gs) / 2.0f;
        maxHeightChar = std::max(maxHeightChar, height3D(*glyph));
        const auto glyphTransform = createTransform(*glyph, p, gs);
        readyGlyph(*glyph);
        advanceGlyph(*glyphTransform, p, gs, a, s);
    }
}

std::shared_ptr<KRCharacter2D> KRCaptionComponent::newGlyph2D(char16_t c) const
{
    const Character2D* record = record2D(*font2D, c);
    return record != nullptr ? std::make_shared<KRCharacter2D>(krEncodeUtf8(c), *record) : nullptr;
}

std::shared_ptr<KRTransform> KRCaptionComponent::enterGlyph2D(KRCharacter2D& glyph, const glm::vec3& p, float scale)
{
    auto glyphTransform = createTransform(glyph, p, scale);
    if (objectTree) {
        objectTree->insert(transform, glyphTransform);
    }
    readyGlyph(glyph);
    return glyphTransform;
}

float KRCaptionComponent::glyphAdvance2D(const KRCharacter2D& glyph)
{
    return advance2D(glyph);
}

void KRCaptionComponent::initLabel2D(const std::u16string& text)
{
    const glm::vec3 s = transform->getScalingVector();
    const float gs = glyphScale;
    std::int32_t i = 0;
    glm::vec3 p = layoutStart(s);
    for (const char16_t c : text) {
        auto glyph = newGlyph2D(c);
        if (!glyph) {
            continue;
        }
        chars2D[i] = glyph;
        ++i;
        const float a = advance2D(*glyph);
        p.y = -(static_cast<float>(chars2D.at(0)->character.rows) * gs) / 2.0f;
        maxHeightChar = std::max(maxHeightChar, glyph->character.size.y);
        const auto glyphTransform = enterGlyph2D(*glyph, p, gs);
        advanceGlyph(*glyphTransform, p, gs, a, s);
    }
}

std::vector<KRCaptionComponent::Placed> KRCaptionComponent::glyphsInOrder(bool threeD) const
{
    std::vector<Placed> glyphs;
    if (threeD) {
        for (const auto& [index, glyph] : chars3D) {
            glyphs.push_back({glyph->transform.get(), advance3D(*glyph)});
        }
    } else {
        for (const auto& [index, glyph] : chars2D) {
            glyphs.push_back({glyph->transform.get(), advance2D(*glyph)});
        }
    }
    return glyphs;
}

void KRCaptionComponent::textAlign3D()
{
    const glm::vec3 s = transform->getScalingVector();
    const float gs = glyphScale;
    const float boxW = width * s.x;
    const float x0 = -(width / 2.0f) * s.x;
    const float w0 = textWidth;
    const float h = maxHeightChar;
    const std::vector<Placed> glyphs = glyphsInOrder(true);
    if (textWidth <= boxW) {
        glm::vec3 p(x0 + (boxW - textWidth) / 2.0f, -(gs * h) / 2.0f, depth / 2.0f + front.aligned);
        for (const Placed& g : glyphs) {
            placeGlyph(*g.transform, p, gs, g.advance, s);
            p.x += gs * g.advance;
        }
    } else if (textWidth > 1.0f) {
        int k = 2;
        do {
            const float scale = gs / static_cast<float>(k);
            textWidth = 0.0f;
            glm::vec3 p(x0 + (boxW - w0 / static_cast<float>(k)) / 2.0f, -((gs * h) / static_cast<float>(k)) / 2.0f,
                        depth / 2.0f + shrunkFront3D);
            for (const Placed& g : glyphs) {
                placeGlyph(*g.transform, p, scale, g.advance, s);
                p.x += scale * g.advance;
                textWidth += scale * g.advance;
            }
            ++k;
        } while (boxW < textWidth && textWidth > 1.0f);
    }
}

void KRCaptionComponent::textAlign2D()
{
    const glm::vec3 s = transform->getScalingVector();
    const float gs = glyphScale;
    const float avail = width - (width * static_cast<float>(2 * padding)) / 100.0f;
    const float left = (width * static_cast<float>(padding)) / 100.0f - width / 2.0f;
    const float h = maxHeightChar;
    const float z = depth / 2.0f + front.aligned;
    const std::vector<Placed> glyphs = glyphsInOrder(false);
    float u = gs;
    float e = shrinkStep;
    if (textWidth <= avail) {
        float x = left;
        for (const Placed& g : glyphs) {
            placeGlyph(*g.transform, glm::vec3(x, -(gs * h) / 2.0f, z), gs, g.advance, s);
            x += gs * g.advance;
        }
    } else {
        // Stops at the smallest positive scale: a caption that cannot fit
        // (no room left by the padding) is neither turned over nor shrunk
        // for ever.
        while (avail < textWidth && gs - e > 0.0f) {
            const float scale = gs - e;
            textWidth = 0.0f;
            float x = left;
            for (const Placed& g : glyphs) {
                placeGlyph(*g.transform, glm::vec3(x, -(scale * h) / 2.0f, z), scale, g.advance, s);
                x += scale * g.advance;
                textWidth += scale * g.advance;
            }
            u = scale;
            e += shrinkStep;
        }
    }
    alignCenter(u);
}

void KRCaptionComponent::alignCenter(float u)
{
    const glm::vec3 s = transform->getScalingVector();
    glm::vec3 p(-textWidth / 2.0f, -(maxHeightChar * u) / 2.0f, depth / 2.0f + front.aligned);
    for (const Placed& g : glyphsInOrder(false)) {
        placeGlyph(*g.transform, p, u, g.advance, s);
        p.x += g.advance * u;
    }
}

void KRCaptionComponent::drawCaption(Camera& camera, const glm::vec4& colour)
{
    if (textShader == nullptr) {
        return;
    }
    if (is3D) {
        for (const auto& [index, glyph] : chars3D) {
            glyph->draw(*textShader, false, camera, colour);
        }
    } else {
        for (const auto& [index, glyph] : chars2D) {
            glyph->draw(*textShader, false, camera, colour);
        }
    }
}
