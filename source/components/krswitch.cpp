#include "krswitch.h"

#include "krdictionary.h"

namespace {

constexpr std::int64_t switchGlyphIds = 100000;

} // namespace

KRSwitch::KRSwitch(const std::string& objectName, const KRDictionary& table, std::int32_t tableLanguage,
                   std::int32_t id, const KRFont2D& font, KRLight*, Camera& camera)
    : KRCaptionComponent(objectName, switchGlyphIds, {table, tableLanguage, id, font})
{
    initialization(caption, camera);
}

KRSwitch::KRSwitch(const std::string& objectName, const std::u16string& text, const KRFont3D& font, KRLight*,
                   Camera& camera)
    : KRCaptionComponent(objectName, switchGlyphIds, {text, font})
{
    initialization(caption, camera);
}

KRSwitch::KRSwitch(const std::string& objectName, const std::u16string& text, const KRFont2D& font, KRLight*,
                   Camera& camera)
    : KRCaptionComponent(objectName, switchGlyphIds, {text, font})
{
    initialization(caption, camera);
}

void KRSwitch::initialization(const std::u16string& text, Camera& camera)
{
    hoverHit = false;
    offText = text;
    offColor = color;
    currentColor = onColor;
    initCaption(text, camera);
    onMouseButtonPress += [this](KRMaterialObject*, KRMouseEventArgs*) { switching(); };
}

void KRSwitch::switching()
{
    isOn = !isOn;
    setLabel(isOn ? onText : offText);
}

void KRSwitch::switchOn()
{
    isOn = true;
}

void KRSwitch::switchOff()
{
    isOn = false;
}

void KRSwitch::setOnText(std::int32_t id)
{
    textId = id;
    if (dictionary != nullptr) {
        onText = std::u16string(dictionary->text(language, id));
    }
}

void KRSwitch::setOnColor(const glm::vec4& colour)
{
    onColor = colour;
}

void KRSwitch::draw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    currentColor = isOn ? onColor : offColor;
    drawBox(camera);
    drawCaption(camera, glm::vec4(1.0f));
}
