#include "krbutton.h"

#include "krfont.h"

namespace {

constexpr std::int64_t buttonGlyphIds = 100000;

} // namespace

KRButton::KRButton(const std::string& objectName, const KRDictionary& table, std::int32_t tableLanguage,
                   std::int32_t id, const KRFont2D& font, KRLight*, Camera& camera)
    : KRCaptionComponent(objectName, buttonGlyphIds, {table, tableLanguage, id, font})
{
    initialization(caption, camera);
}

KRButton::KRButton(const std::string& objectName, const std::u16string& text, const KRFont2D& font, KRLight*,
                   Camera& camera)
    : KRCaptionComponent(objectName, buttonGlyphIds, {text, font})
{
    initialization(caption, camera);
}

KRButton::KRButton(const std::string& objectName, const std::u16string& text, const KRFont3D& font, KRLight*,
                   Camera& camera)
    : KRCaptionComponent(objectName, buttonGlyphIds, {text, font})
{
    initialization(caption, camera);
}

void KRButton::initialization(const std::u16string& text, Camera& camera)
{
    initCaption(text, camera);
}

void KRButton::draw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    drawBox(camera);
    drawCaption(camera, glm::vec4(1.0f));
}
