#include "krmainmenuwidget3d.h"

#include "krbutton.h"
#include "kredit2d.h"
#include "krgamelogic.h"
#include "krswitch.h"
#include "krwidgetrecipe.h"

#include <string>
#include <vector>

namespace {

// Every row of the column: turned towards the centre, left of the view.
KRPlacement row(float y)
{
    return {krScreenScaling, {0.0f, 0.4f, 0.0f}, {-0.5f, y, -1.0f}};
}

const glm::vec3 rowSize{2.0f, 1.0f, 1.0f};
const glm::vec3 arrowSize{0.5f, 0.5f, 1.0f};
const glm::vec3 valueSize{0.8f, 0.8f, 0.8f};
const glm::vec3 childScaling{1.0f, 1.0f, 1.0f};
const glm::vec4 valueColour{0.0588f, 0.3803f, 0.4901f, 1.0f};
const glm::vec4 switchOnColour{0.11f, 0.89f, 0.03f, 1.0f};
const std::vector<std::string> languageCodes{"en", "ru", "de"};

}  // namespace

KRMainMenuWidget3D::KRMainMenuWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRMainMenuWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    KRShader* text2D = recipe.shader(KRScene::shaderText2D);
    KRShader* text2DStatic = recipe.shader(KRScene::shaderText2DStatic);
    KRShader* light = recipe.shader(KRScene::shaderLight);
    // The frames' empty captions use the default program.
    KRShader* frameText = recipe.shader(KRScene::shaderDefault);
    KRGameLogic& rules = *scene->gameLogic;

    // A value-field row: the frame on the row, then on children of the row
    // the up arrow, the field and the down arrow. The arrows act at the press.
    struct ValueRow {
        float y;
        const char* frameName;
        const char* upName;
        const char* fieldName;
        const char* downName;
        std::int32_t padding;
        KRSceneAction upAction;
        KRSceneAction downAction;
        std::shared_ptr<KRTransform>& rowTransform;
        std::shared_ptr<KRButton>& frame;
        std::shared_ptr<KRTransform>& upTransform;
        std::shared_ptr<KRButton>& up;
        std::shared_ptr<KRTransform>& fieldTransform;
        std::shared_ptr<KREdit2D>& field;
        std::shared_ptr<KRTransform>& downTransform;
        std::shared_ptr<KRButton>& down;
    };
    // `bounds` sets what the field accepts, `value` gives it its first text.
    const auto valueRow = [&](const ValueRow& r, const auto& bounds, const auto& value) {
        r.rowTransform = recipe.placeOnCamera(row(r.y));
        r.frame = recipe.button({r.frameName, krLiteral(u""), rowSize, {}, {}}, r.rowTransform, frameText);

        r.upTransform = recipe.place(r.rowTransform, {childScaling, glm::vec3(0.0f), {0.7f, 0.0f, 1.0f}});
        r.up = recipe.button({r.upName, krLiteral(u" > "), arrowSize, {}, {}}, r.upTransform, text2D, r.upAction,
                             KRTrigger::press);

        r.fieldTransform = recipe.placeDirect(r.rowTransform, childScaling, {0.0f, 0.0f, 0.5f}, KRWidgetRecipe::Move::absolute);
        r.field = std::make_shared<KREdit2D>(r.fieldName, *scene->font2D, scene->hudLight.get(), *scene->camera);
        KREdit2D& field = *r.field;
        recipe.enter(field);
        bounds(field);
        field.setFontSize(20);
        field.setPadding(r.padding);
        field.setColor(valueColour);
        field.setBarShader(text2D);
        field.setTextShader(text2D);
        field.setPickingTextShader(text2D);
        field.setOptimizeBarShader(text2DStatic);
        field.setOptimizeTextShader(text2DStatic);
        field.setOptimizePickingTextShader(text2DStatic);
        field.setSize(valueSize.x, valueSize.y, valueSize.z);
        field.setTransform(r.fieldTransform);
        value(field);
        field.setShader(light);
        field.secondShader = light;
        field.updateAABBbox();
        field.addLight(scene->hudLight.get());
        recipe.show(r.field, false);

        r.downTransform = recipe.place(r.rowTransform, {childScaling, glm::vec3(0.0f), {-0.7f, 0.0f, 1.0f}});
        r.down = recipe.button({r.downName, krLiteral(u" < "), arrowSize, {}, {}}, r.downTransform, text2D,
                               r.downAction, KRTrigger::press);
    };
    const auto oneToNine = [](KREdit2D& field) {
        field.numericOnly = true;
        field.min = 1;
        field.max = 9;
    };

    transformNew = recipe.placeOnCamera(row(0.30f));
    buttonNew = recipe.button({"KRModel_ButtonNew", krText(1), rowSize, 16, 2}, transformNew, text2D,
                              &KRScene::checkSavedGame);
    transformResume = recipe.placeOnCamera(row(0.24f));
    buttonResume = recipe.button({"KRModel_ButtonResume", krText(2), rowSize, {}, 3}, transformResume, text2D,
                                 &KRScene::resumeGame);
    transformSpeed = recipe.placeOnCamera(row(0.18f));
    buttonSpeed = recipe.button({"KRModel_Speed", krText(3), rowSize, {}, 2}, transformSpeed, text2D);
    valueRow({0.13f, "KRButton_ButtonSetSpeed", "KRModel_UpSpeed", "KRModel_EditSpeed", "KRModel_DownSpeed", 15,
              &KRScene::upSpeed, &KRScene::downSpeed, transformSetSpeed, buttonSetSpeed, transformUpSpeed,
              buttonUpSpeed, transformEditSpeed, editSpeed, transformDownSpeed, buttonDownSpeed},
             oneToNine, [](KREdit2D& field) { field.setText("5"); });

    transformField = recipe.placeOnCamera(row(0.07f));
    buttonField = recipe.button({"KRModel_Field", krText(4), rowSize, 15, 2}, transformField, text2D);
    const std::string columns = std::to_string(rules.columns);
    valueRow({0.02f, "KRButton_ButtonSetField", "KRModel_UpField", "KRModel_EditField", "KRModel_DownField", 15,
              &KRScene::upField, &KRScene::downField, transformSetField, buttonSetField, transformUpField,
              buttonUpField, transformEditField, editField, transformDownField, buttonDownField},
             oneToNine, [&](KREdit2D& field) { field.setText(columns); });

    transformLang = recipe.placeOnCamera(row(-0.04f));
    buttonLang = recipe.button({"KRModel_Lang", krText(5), rowSize, {}, 2}, transformLang, text2D);
    const std::int32_t language = rules.language;
    valueRow({-0.09f, "KRButton_ButtonSetLang", "KRModel_UpLang", "KRModel_EditLang", "KRModel_DownLang", 7,
              &KRScene::upLang, &KRScene::downLang, transformSetLang, buttonSetLang, transformUpLang, buttonUpLang,
              transformEditLang, editLang, transformDownLang, buttonDownLang},
             [](KREdit2D& field) {
                 field.enumStrings = languageCodes;
                 field.min = 0;
                 field.max = 2;
             },
             [&](KREdit2D& field) { field.setEnum(languageCodes.at(static_cast<size_t>(language)), language); });

    transformVSync = recipe.placeOnCamera(row(-0.15f));
    switchVSync = std::make_shared<KRSwitch>("KRModel_VSync", *scene->uiTexts, language, 36, *scene->font2D,
                                             scene->hudLight.get(), *scene->camera);
    recipe.enter(*switchVSync);
    switchVSync->setSize(rowSize.x, rowSize.y, rowSize.z);
    switchVSync->setPadding(2);
    switchVSync->setOnText(35);
    switchVSync->setOnColor(switchOnColour);
    switchVSync->setTransform(transformVSync);
    switchVSync->setShader(light);
    switchVSync->setTextShader(text2D);
    switchVSync->initLabel();
    recipe.attach(*switchVSync, &KRScene::switchVSync, KRTrigger::release);
    switchVSync->addLight(scene->hudLight.get());
    recipe.show(switchVSync, true);

    transformAbout = recipe.placeOnCamera(row(-0.21f));
    buttonAbout = recipe.button({"KRModel_About", krText(6), rowSize, {}, 2}, transformAbout, text2D,
                                &KRScene::showAbout);
}

void KRMainMenuWidget3D::draw()
{
    KRWidget3D::draw();
}
