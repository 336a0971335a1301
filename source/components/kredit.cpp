#include "kredit.h"

#include "krcamera.h"
#include "krshader.h"
#include "krutf8.h"

namespace {

const glm::vec4 boxColour(0.6f, 1.0f, 1.0f, 1.0f);
const glm::vec4 hoverBoxColour(0.0156f, 0.2894f, 0.3906f, 1.0f);
const glm::vec4 textColour(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

KREdit::KREdit(const std::string& objectName, KRFont3D& textFont, KRLight* /*light*/, Camera& camera)
    : KREditField(objectName, camera,
                  Traits{.glyphScale = 0.00025f,
                         .glyphIdStart = 2000,
                         .tickerSpeed = 0.001f,
                         .advanceFactor = 60.0f,
                         .zGap = 0.01,
                         .glyphsInObjectTree = false,
                         .changeTextFromStart = false}),
      font(&textFont)
{
    onMouseButtonPress += [this](KRMaterialObject* sender, KRMouseEventArgs* args) { pickChar(sender, args); };
}

std::shared_ptr<KRCharacter3D> KREdit::makeGlyph(char16_t code) const
{
    // getChar3D gives the fallback mesh for a character the font lacks.
    return std::make_shared<KRCharacter3D>(krEncodeUtf8(code), font->getChar3D(code));
}

std::uint32_t KREdit::pixelAdvance(const KRCharacter3D& glyph) const
{
    return glyph.glyph->character.advance >> 6;
}

KRShader* KREdit::barProgram() const
{
    return barShader;
}

void KREdit::raiseEnter()
{
    onEnter(this, &enterArgs_);
}

void KREdit::setFontSize(float size)
{
    glyphScale = size / 100000.0f;
}

void KREdit::moveBar(float x)
{
    barPosition.x = x - static_cast<float>(pixelAdvance(*bar)) * 30.0f * glyphScale;
    placeBar();
}

const std::u16string& KREdit::getLabel() const
{
    return tickerText;
}

void KREdit::draw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    currentColor = hoverHit ? hoverBoxColour : boxColour;
    drawClippingBox(camera);
    if (hoverHit) {
        drawBar(camera);
    }
    if (textShader == nullptr) {
        return;
    }
    currentColor = textColour;
    textShader->useProgram();
    _prepareUniforms(*textShader, transform->getMatrix());
    for (auto& [key, glyph] : glyphs) {
        tickerStep(*glyph);
        glyph->draw(*textShader, false, camera, currentColor);
    }
    wrapTicker();
}

void KREdit::drawBar(Camera& camera)
{
    blinkBar(camera);
    if (barShader == nullptr) {
        return;
    }
    // A 3D glyph uploads only its model matrix: the colour goes up here.
    const glm::vec4 box = currentColor;
    currentColor = barColor;
    barShader->useProgram();
    _prepareUniforms(*barShader, transform->getMatrix());
    bar->draw(*barShader, false, camera, barColor);
    currentColor = box;
}

void KREdit::pickChar(KRMaterialObject*, KRMouseEventArgs* args)
{
    hoverHit = true;
    const bool shift = args != nullptr && args->mods == 1;
    for (KRMaterialObject* child : childObjects) {
        if (!(shift && child->selected)) {
            child->selected = false;
        }
        child->findIntersectsWithAABB(hitPoint, args);
    }
}
