#include "krbutton.h"

#include "krfont.h"

namespace {

constexpr std::int64_t buttonGlyphIds = 100000;

} // namespace

KRButton::KRButton(const std::string& objectName, const KRDictionary& table, std::int32_t tableLanguage,
                   std::int32_t id, const KRFont2D& font, KRLight*, Camera& camera)
    : KRCaptionComponent(objectName, buttonGlyphIds)
{
    takeTableText(table, tableLanguage, id, font);
    initialization(caption, camera);
}

KRButton::KRButton(const std::string& objectName, const std::u16string& text, const KRFont2D& font, KRLight*,
                   Camera& camera)
    : KRCaptionComponent(objectName, buttonGlyphIds)
{
    takeFont2D(font);
    initialization(text, camera);
}

KRButton::KRButton(const std::string& objectName, const std::u16string& text, const KRFont3D& font, KRLight*,
                   Camera& camera)
    : KRCaptionComponent(objectName, buttonGlyphIds)
{
    takeFont3D(font);
    initialization(text, camera);
}

void KRButton::initialization(const std::u16string& text, Camera& camera)
{
    initCaption(text, camera);
    onKeyPress += [this](KRMaterialObject* sender, KRKeyboardEventArgs* args) { handlerKeyPress(sender, args); };
}

void KRButton::handlerKeyPress(KRMaterialObject*, KRKeyboardEventArgs*) {}

void KRButton::draw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    drawBox(camera);
    drawCaption(camera, glm::vec4(1.0f));
}
