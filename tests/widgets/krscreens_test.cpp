#include "kraboutwidget3d.h"
#include "krbacktomenuwidget3d.h"
#include "krbutton.h"
#include "krcountallocations.h"
#include "krconfirmnewgamewidget3d.h"
#include "krdictionary.h"
#include "kredit2d.h"
#include "krfont.h"
#include "krfpswidget3d.h"
#include "krgamelogic.h"
#include "krimage.h"
#include "krinfoblockwidget3d.h"
#include "krlabel.h"
#include "krmainmenuwidget3d.h"
#include "krpanel.h"
#include "krrightpanelwidget3d.h"
#include "krscene.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krswitch.h"
#include "krtestframebuffer.h"
#include "krtestscene.h"
#include "krtransformtree.h"
#include "krupperpanelwidget3d.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A scene with what the screens read of it, that records which of its
// operations the components run.
class RecordingScene : public KRScene {
public:
    RecordingScene(const std::string& folder, Language language)
        : KRScene(Unbuilt{}, 1024, 768, krTestGlslVersion(folder))
    {
        gameLogic = std::make_unique<KRGameLogic>();
        gameLogic->columns = 7;
        gameLogic->language = language;
        uiTexts = std::make_unique<KRDictionary>();
        krBindFreeType();
        krBindFreeImage();
        initializeCamera();
        font2D = std::make_unique<KRFont2D>("fonts/djsans/DejaVuSans.ttf");
        for (const char* program :
             {"default", "default", "light", "texture", "skybox", "text2D", "text2DStatic", "image"}) {
            const std::string base = "shaders/" + folder + "/" + program;
            shaders.push_back(std::make_unique<KRShader>(base + ".vert", base + ".frag"));
        }
        initializeCenterScene();
        initializeHUD();
        camera->lookAt();
    }

    void switchVSync() override { ran.push_back("switchVSync"); }
    void showAbout() override { ran.push_back("showAbout"); }
    void closeAboutDialog() override { ran.push_back("closeAboutDialog"); }
    void checkSavedGame() override { ran.push_back("checkSavedGame"); }
    void closeConfirmNewGameDialog() override { ran.push_back("closeConfirmNewGameDialog"); }
    void backToMainMenu() override { ran.push_back("backToMainMenu"); }
    void startNewGame() override { ran.push_back("startNewGame"); }
    void resumeGame() override { ran.push_back("resumeGame"); }
    void upSpeed() override { ran.push_back("upSpeed"); }
    void downSpeed() override { ran.push_back("downSpeed"); }
    void upField() override { ran.push_back("upField"); }
    void downField() override { ran.push_back("downField"); }
    void upLang() override { ran.push_back("upLang"); }
    void downLang() override { ran.push_back("downLang"); }

    std::vector<std::string> ran;
};

enum class Kind { button, edit2D, switchButton, label, panel, image };
enum class Event { none, press, release };

// One row of a screen's table, as the screen must have made it.
struct Row {
    std::string name;
    Kind kind;
    std::u16string caption;  // buttons, switch, labels
    Event event;
    std::string action;  // the scene operation the event runs
    bool localised;      // its caption follows the language
    glm::vec3 size;
    std::optional<float> fontSize;
    std::optional<std::int32_t> padding;
};

// A screen class and its table.
struct ScreenCase {
    std::function<std::unique_ptr<KRWidget3D>(KRScene&)> make;
    std::vector<Row> rows;
};

const char* kindName(Kind kind)
{
    static const std::array<const char*, 6> names{"KRButton", "KREdit2D", "KRSwitch", "KRLabel", "KRPanel", "KRImage"};
    return names[static_cast<size_t>(kind)];
}

bool isKind(const KRMaterialObject& object, Kind kind)
{
    switch (kind) {
    case Kind::button: return typeid(object) == typeid(KRButton);
    case Kind::edit2D: return typeid(object) == typeid(KREdit2D);
    case Kind::switchButton: return typeid(object) == typeid(KRSwitch);
    case Kind::label: return typeid(object) == typeid(KRLabel);
    case Kind::panel: return typeid(object) == typeid(KRPanel);
    case Kind::image: return typeid(object) == typeid(KRImage);
    }
    return false;
}

std::u16string captionOf(const KRMaterialObject& object)
{
    if (const auto* captioned = dynamic_cast<const KRCaptionComponent*>(&object)) return captioned->getLabel();
    return {};
}

std::string utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

class Screens : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { scene = std::make_unique<RecordingScene>(GetParam(), English); }

    // Checks every component of `screen` against `rows`, in order: kind,
    // name, caption, pick id, size, text settings, which event runs which
    // scene operation, and which go into the scene's text objects.
    void expectTable(const KRWidget3D& screen, const std::vector<Row>& rows, std::int32_t idBefore,
                     size_t textObjectsBefore)
    {
        ASSERT_EQ(screen.components.size(), rows.size());
        std::vector<KRMaterialObject*> localised;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            KRMaterialObject& c = *screen.components[i];
            SCOPED_TRACE(row.name);
            EXPECT_TRUE(isKind(c, row.kind)) << "is not a " << kindName(row.kind);
            EXPECT_EQ(c.name, row.name);
            EXPECT_EQ(c.id, idBefore + static_cast<std::int32_t>(i) + 1);
            EXPECT_EQ(glm::vec3(c.width, c.height, c.depth), row.size);
            if (row.kind == Kind::button || row.kind == Kind::switchButton || row.kind == Kind::label) {
                EXPECT_EQ(utf8(captionOf(c)), utf8(row.caption));
            }
            if (auto* caption = dynamic_cast<KRCaptionComponent*>(&c)) {
                EXPECT_FLOAT_EQ(caption->glyphScale, row.fontSize ? *row.fontSize / 1667.0f : 0.024f);
                EXPECT_EQ(caption->padding, row.padding.value_or(1));
                EXPECT_EQ(caption->dictionary != nullptr, row.localised);
            }
            EXPECT_EQ(c.pickable, row.event != Event::none);
            EXPECT_NE(c.shader, nullptr);
            EXPECT_EQ(c.light, scene->hudLight.get());
            if (row.localised) localised.push_back(&c);

            KRMouseEventArgs args;
            scene->ran.clear();
            c.onMouseButtonPress(&c, &args);
            const std::vector<std::string> afterPress = scene->ran;
            c.onMouseButtonRelease(&c, &args);
            const std::vector<std::string> expected =
                row.event == Event::none ? std::vector<std::string>{} : std::vector<std::string>{row.action};
            EXPECT_EQ(scene->ran, expected);
            EXPECT_EQ(afterPress, row.event == Event::press ? expected : std::vector<std::string>{});
        }
        std::vector<KRMaterialObject*> registered;
        for (size_t i = textObjectsBefore; i < scene->textObjects.size(); ++i) {
            registered.push_back(scene->textObjects[i].get());
        }
        EXPECT_EQ(registered, localised) << "text objects";
    }

    // Each screen made after the ones before it, checked against its rows.
    void expectScreens(const std::vector<ScreenCase>& cases)
    {
        for (const ScreenCase& c : cases) {
            const std::int32_t idBefore = scene->objectCounter;
            const size_t textBefore = scene->textObjects.size();
            const auto screen = c.make(*scene);
            expectTable(*screen, c.rows, idBefore, textBefore);
        }
    }

    // The transform of a component: parent, and the matrix of its scaling,
    // rotation and translation as made; a parent-relative move puts it below
    // the parent's matrix.
    void expectPlaced(const KRWidget3D& screen, const KRMaterialObject& c,
                      const std::shared_ptr<KRTransform>& parent, glm::vec3 scaling, glm::vec3 rotation,
                      glm::vec3 translation, bool relative = false)
    {
        SCOPED_TRACE(c.name);
        const auto& t = c.transform;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getParent(), parent);
        std::int64_t count = 0;
        const auto siblings = screen.tree->getSubTree(parent, count);
        EXPECT_NE(std::find(siblings.begin(), siblings.end(), t), siblings.end()) << "not below its parent";
        EXPECT_EQ(t->getScalingVector(), scaling);
        EXPECT_NEAR(glm::distance(t->getTranslationVector(), translation), 0.0f, 1e-6f);
        const glm::mat4 expected = (relative ? parent->getMatrix() : glm::mat4(1.0f)) *
                                   glm::translate(glm::mat4(1.0f), translation) *
                                   glm::rotate(glm::mat4(1.0f), rotation.z, {0, 0, 1}) *
                                   glm::rotate(glm::mat4(1.0f), rotation.y, {0, 1, 0}) *
                                   glm::rotate(glm::mat4(1.0f), rotation.x, {1, 0, 0}) * glm::scale(glm::mat4(1.0f), scaling);
        const glm::mat4 actual = t->getMatrix();
        for (int col = 0; col < 4; ++col)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[col][r], expected[col][r], 1e-5f) << col << "," << r;
    }

    KRTestSceneHome home;
    std::unique_ptr<RecordingScene> scene;
};

const glm::vec3 screenScale{0.05f, 0.05f, 0.02f};
const glm::vec3 box{2, 1, 1};
const glm::vec3 arrow{0.5f, 0.5f, 1};
const glm::vec3 value{0.8f, 0.8f, 0.8f};

TEST_P(Screens, MainMenuHasItsNineteenComponentsInOrder)
{
    scene->objectCounter = 40;
    KRMainMenuWidget3D menu(*scene);
    EXPECT_FALSE(menu.onScreen);
    const std::vector<Row> rows{
        {"KRModel_ButtonNew", Kind::button, u"New", Event::release, "checkSavedGame", true, box, 16, 2},
        {"KRModel_ButtonResume", Kind::button, u"Continue", Event::release, "resumeGame", true, box, {}, 3},
        {"KRModel_Speed", Kind::button, u"Velocity", Event::none, "", true, box, {}, 2},
        {"KRButton_ButtonSetSpeed", Kind::button, u"", Event::none, "", false, box, {}, {}},
        {"KRModel_UpSpeed", Kind::button, u" > ", Event::press, "upSpeed", false, arrow, {}, {}},
        {"KRModel_EditSpeed", Kind::edit2D, u"", Event::none, "", false, value, {}, {}},
        {"KRModel_DownSpeed", Kind::button, u" < ", Event::press, "downSpeed", false, arrow, {}, {}},
        {"KRModel_Field", Kind::button, u"Field", Event::none, "", true, box, 15, 2},
        {"KRButton_ButtonSetField", Kind::button, u"", Event::none, "", false, box, {}, {}},
        {"KRModel_UpField", Kind::button, u" > ", Event::press, "upField", false, arrow, {}, {}},
        {"KRModel_EditField", Kind::edit2D, u"", Event::none, "", false, value, {}, {}},
        {"KRModel_DownField", Kind::button, u" < ", Event::press, "downField", false, arrow, {}, {}},
        {"KRModel_Lang", Kind::button, u"Dictionary", Event::none, "", true, box, {}, 2},
        {"KRButton_ButtonSetLang", Kind::button, u"", Event::none, "", false, box, {}, {}},
        {"KRModel_UpLang", Kind::button, u" > ", Event::press, "upLang", false, arrow, {}, {}},
        {"KRModel_EditLang", Kind::edit2D, u"", Event::none, "", false, value, {}, {}},
        {"KRModel_DownLang", Kind::button, u" < ", Event::press, "downLang", false, arrow, {}, {}},
        // The press turns the switch on; its release runs the operation.
        {"KRModel_VSync", Kind::switchButton, u"VSync off", Event::release, "switchVSync", true, box, {}, 2},
        {"KRModel_About", Kind::button, u"About", Event::release, "showAbout", true, box, {}, 2},
    };
    expectTable(menu, rows, 40, 0);
    EXPECT_EQ(scene->objectCounter, 59);
}

TEST_P(Screens, MainMenuRowsStandInAColumnTurnedTowardsTheCentre)
{
    KRMainMenuWidget3D menu(*scene);
    const auto& cam = scene->cameraTransform;
    const std::array<std::pair<size_t, float>, 10> rowHeights{
        {{0, 0.30f}, {1, 0.24f}, {2, 0.18f}, {3, 0.13f}, {7, 0.07f}, {8, 0.02f}, {12, -0.04f}, {13, -0.09f},
         {17, -0.15f}, {18, -0.21f}}};
    for (const auto& [index, y] : rowHeights) {
        expectPlaced(menu, *menu.components[index], cam, screenScale, {0, 0.4f, 0}, {-0.5f, y, -1});
    }
    // Arrows and value fields hang on their row's frame.
    const std::array<std::pair<size_t, size_t>, 3> valueRows{{{3, 4}, {8, 9}, {13, 14}}};
    for (const auto& [frame, up] : valueRows) {
        const auto& rowTransform = menu.components[frame]->transform;
        expectPlaced(menu, *menu.components[up], rowTransform, glm::vec3(1), glm::vec3(0), {0.7f, 0, 1});
        expectPlaced(menu, *menu.components[up + 1], rowTransform, glm::vec3(1), glm::vec3(0), {0, 0, 0.5f});
        expectPlaced(menu, *menu.components[up + 2], rowTransform, glm::vec3(1), glm::vec3(0), {-0.7f, 0, 1});
    }
    // Only the arrows' transforms come from the scene's id counter.
    EXPECT_EQ(menu.editSpeed->transform->getId(), 0);
    EXPECT_NE(menu.buttonUpSpeed->transform->getId(), 0);
}

TEST_P(Screens, MainMenuValueFieldsHoldTheirBoundsAndStartValues)
{
    scene->gameLogic->language = German;
    KRMainMenuWidget3D menu(*scene);
    struct Field {
        KREdit2D* field;
        bool numericOnly;
        std::int32_t min, max, value;
        std::int32_t padding;
    };
    for (const Field& f : {Field{menu.editSpeed.get(), true, 1, 9, 5, 15}, Field{menu.editField.get(), true, 1, 9, 7, 15},
                           Field{menu.editLang.get(), false, 0, 2, 2, 7}}) {
        SCOPED_TRACE(f.field->name);
        EXPECT_EQ(f.field->numericOnly, f.numericOnly);
        EXPECT_EQ(f.field->min, f.min);
        EXPECT_EQ(f.field->max, f.max);
        EXPECT_EQ(f.field->getValue(), f.value);
        EXPECT_EQ(f.field->padding, f.padding);
        EXPECT_FLOAT_EQ(f.field->glyphScale, 20.0f / 1667.0f);
        EXPECT_EQ(f.field->color, glm::vec4(0.0588f, 0.3803f, 0.4901f, 1));
        EXPECT_EQ(f.field->shader, scene->shaders[KRScene::shaderLight].get());
        EXPECT_EQ(f.field->textShader, scene->shaders[KRScene::shaderText2D].get());
        EXPECT_EQ(f.field->optimizeTextShader, scene->shaders[KRScene::shaderText2DStatic].get());
    }
    EXPECT_EQ(menu.editLang->enumStrings, (std::vector<std::string>{"en", "ru", "de"}));
    EXPECT_EQ(menu.editLang->charCount, 2);  // "de"
    // German captions from the table; the switch is on in green.
    EXPECT_EQ(utf8(menu.buttonNew->getLabel()), "Neu");
    EXPECT_EQ(menu.switchVSync->onColor, glm::vec4(0.11f, 0.89f, 0.03f, 1));
    EXPECT_EQ(menu.buttonSetSpeed->textShader, scene->shaders[KRScene::shaderDefault].get());
    EXPECT_EQ(menu.buttonUpSpeed->textShader, scene->shaders[KRScene::shaderText2D].get());
}

TEST_P(Screens, DialogsHaveTheirTablesInOrder)
{
    const glm::vec3 pictureSize{1, 1, 1};
    const std::vector<ScreenCase> cases{
        {[](KRScene& s) { return std::make_unique<KRConfirmNewGameWidget3D>(s); },
         {{"KRWidget3D_KRModel_ButtonYes", Kind::button, u"Yes", Event::release, "startNewGame", true, box, 15, 20},
          {"KRWidget3D_KRModel_Panel", Kind::panel, u"", Event::none, "", false, {10, 1, 1}, {}, {}},
          {"KRWidget3D_KRModel_TextConfirmNewGame", Kind::label, u"Are you sure you want to start a new game?",
           Event::none, "", true, {10, 1, 1}, 15, 5},
          {"KRWidget3D_KRModel_ButtonNo", Kind::button, u"No", Event::release, "closeConfirmNewGameDialog", true, box,
           15, 20}}},
        {[](KRScene& s) { return std::make_unique<KRInfoBlockWidget3D>(s); },
         {{"KRModel_ButtonOk", Kind::button, u"Ok", Event::release, "startNewGame", true, box, {}, 20},
          {"KRModel_PanelTIB", Kind::panel, u"", Event::none, "", false, {15, 1, 1}, {}, {}},
          {"KRModel_TextInfoBlock", Kind::label, u"Press the keys in game", Event::none, "", true, {15, 1, 1}, 15, {}},
          {"KRModel_ImageKeyW", Kind::image, u"", Event::none, "", false, pictureSize, {}, {}},
          {"KRModel_ImageKeyA", Kind::image, u"", Event::none, "", false, pictureSize, {}, {}},
          {"KRModel_ImageKeyD", Kind::image, u"", Event::none, "", false, pictureSize, {}, {}},
          {"KRModel_ImageKeyUpArrow", Kind::image, u"", Event::none, "", false, pictureSize, {}, {}},
          {"KRModel_ImageLeftArrow", Kind::image, u"", Event::none, "", false, pictureSize, {}, {}},
          {"KRModel_ImageRightArrow", Kind::image, u"", Event::none, "", false, pictureSize, {}, {}}}},
        {[](KRScene& s) { return std::make_unique<KRAboutWidget3D>(s); },
         {{"KRModel_ButtonCloseAD", Kind::button, u"Back", Event::release, "closeAboutDialog", true, box, {}, 2},
          {"KRModel_PanelAD", Kind::panel, u"", Event::none, "", false, {15, 10, 1}, {}, {}},
          {"KRModel_TextAboutGame", Kind::label, std::u16string(scene->uiTexts->text(English, 12)), Event::none, "",
           true, {17, 1, 1}, 15, {}}}},
    };
    expectScreens(cases);
}

TEST_P(Screens, DialogPartsHangOnTheCameraOrOnTheirPlate)
{
    const auto& cam = scene->cameraTransform;
    KRConfirmNewGameWidget3D confirm(*scene);
    expectPlaced(confirm, *confirm.buttonYes, cam, screenScale, {0, 0.6f, 0}, {-0.35f, 0, -1});
    expectPlaced(confirm, *confirm.panel, cam, screenScale, {0, 0, 0}, {0, 0, -1});
    expectPlaced(confirm, *confirm.labelConfirm, confirm.panel->transform, glm::vec3(0.9f), {0, 0, 0}, {0, 0, 1},
                 true);
    expectPlaced(confirm, *confirm.buttonNo, cam, screenScale, {0, -0.6f, 0}, {0.35f, 0, -1});
    EXPECT_EQ(confirm.panel->color, glm::vec4(0.32f, 0.84f, 0.63f, 1));
    EXPECT_EQ(confirm.panel->objectTree, confirm.tree);

    KRInfoBlockWidget3D help(*scene);
    expectPlaced(help, *help.buttonOk, cam, screenScale, {-0.6f, 0, 0}, {0, -0.06f, -1});
    expectPlaced(help, *help.labelInfo, help.panel->transform, glm::vec3(0.9f), {0, 0, 0}, {0, 0, 1}, true);
    const std::array<float, 6> xs{-6.85f, -5.85f, -4.85f, 4, 5, 6};
    for (size_t i = 0; i < xs.size(); ++i) {
        const auto& image = *help.components[3 + i];
        expectPlaced(help, image, help.panel->transform, glm::vec3(0.9f), {0, 0, 0}, {xs[i], -0.45f, 1});
        // The pictures keep the tree they made themselves.
        EXPECT_NE(image.objectTree, help.tree);
        EXPECT_NE(dynamic_cast<const KRImage&>(image).quadVao, 0u);
    }

    KRAboutWidget3D about(*scene);
    expectPlaced(about, *about.buttonClose, cam, screenScale, {0, 0.4f, 0}, {-0.5f, -0.36f, -1});
    expectPlaced(about, *about.labelAbout, about.panel->transform, glm::vec3(0.9f), {0, 0, 0}, {0, 0, 1}, true);
    EXPECT_TRUE(about.labelAbout->wrapping);
    EXPECT_EQ(about.labelAbout->optimizeTextShader, scene->shaders[KRScene::shaderText2DStatic].get());
}

TEST_P(Screens, PanelsFrameRateAndBackHaveTheirTables)
{
    scene->gameLogic->attempts = 3;
    const glm::vec3 one{1, 1, 1};
    const std::vector<ScreenCase> cases{
        {[](KRScene& s) { return std::make_unique<KRRightPanelWidget3D>(s); },
         {{"KRModel_Score", Kind::button, u"Score:", Event::none, "", true, box, {}, 10},
          {"KRModel_Score_Value", Kind::button, u" 0 ", Event::none, "", false, box, 15, 10},
          {"KRModel_Level", Kind::button, u"Level:", Event::none, "", true, box, {}, 10},
          {"KRModel_Level_Value", Kind::button, u"1", Event::none, "", false, box, 15, {}},
          {"KRModel_ButtonZircon", Kind::button, u"Zircon:", Event::none, "", true, box, {}, 10},
          {"KRModel_ButtonZirconWord", Kind::button, u"word", Event::none, "", false, box, 20, 5},
          {"KRModel_ButtonBW", Kind::button, u"Bonus:", Event::none, "", true, box, {}, 10},
          {"KRModel_ButtonBonusWord", Kind::button, u"bonus", Event::none, "", false, box, 20, 5},
          {"KRModel_ButtonAttempts", Kind::button, u"Attempts:", Event::none, "", true, box, {}, 10},
          {"KRModel_ButtonAttemptsValue", Kind::button, u"1", Event::none, "", false, box, 15, 10},
          {"KRModel_ButtonNext", Kind::button, u"Next:", Event::none, "", true, box, {}, 10},
          {"KRModel_ButtonNextValue", Kind::button, u"A", Event::none, "", false, box, 15, 10}}},
        {[](KRScene& s) { return std::make_unique<KRUpperPanelWidget3D>(s); },
         {{"KRModel_UpperPanel", Kind::panel, u"", Event::none, "", false, {24, 1, 1}, {}, {}},
          {"KRModel_ImageScore", Kind::image, u"", Event::none, "", false, one, {}, {}},
          {"KRModel_LabelScoreValue", Kind::label, u"0", Event::none, "", false, {2, 1, 1}, 20, {}},
          {"KRModel_ImageLevel", Kind::image, u"", Event::none, "", false, one, {}, {}},
          {"KRModel_LabelLevelValue", Kind::label, u"0", Event::none, "", false, one, 20, {}},
          {"KRModel_ImageZircon", Kind::image, u"", Event::none, "", false, one, {}, {}},
          {"KRModel_LabelZirconWord", Kind::label, u"word", Event::none, "", false, {4, 1, 1}, 20, {}},
          {"KRModel_ImageBonus", Kind::image, u"", Event::none, "", false, one, {}, {}},
          {"KRModel_LabelBonusWord", Kind::label, u"bonus", Event::none, "", false, {2, 1, 1}, 20, {}},
          {"KRModel_ImageAttempts", Kind::image, u"", Event::none, "", false, one, {}, {}},
          {"KRModel_LabelAttemptsValue", Kind::label, u"3", Event::none, "", false, {1.5f, 1, 1}, 20, {}},
          {"wemyImageNext", Kind::image, u"", Event::none, "", false, one, {}, {}},
          {"KRModel_LabelNextLetter", Kind::label, u"A", Event::none, "", false, one, 20, {}}}},
        {[](KRScene& s) { return std::make_unique<KRFPSWidget3D>(s); },
         {{"KRModel_ButtonFPS", Kind::button, u"FPS", Event::none, "", false, box, {}, 15}}},
        {[](KRScene& s) { return std::make_unique<KRBackToMenuWidget3D>(s); },
         {{"KRModel_Back", Kind::button, u"Back", Event::release, "backToMainMenu", true, box, {}, 2}}},
    };
    expectScreens(cases);
}

TEST_P(Screens, PanelValuesStandWhereTheScenesWritesThem)
{
    const auto& cam = scene->cameraTransform;
    KRRightPanelWidget3D right(*scene);
    const std::array<float, 12> ys{0.31f, 0.25f, 0.19f, 0.13f, 0.07f, 0.01f, -0.05f, -0.11f, -0.17f, -0.23f, -0.29f, -0.35f};
    for (size_t i = 0; i < ys.size(); ++i) {
        expectPlaced(right, *right.components[i], cam, screenScale, {0, -0.4f, 0}, {0.485f, ys[i], -1});
    }
    const std::array<KRButton*, 6> values{right.scoreValue.get(),     right.levelValue.get(),
                                          right.zirconWordValue.get(), right.bonusWordValue.get(),
                                          right.attemptsValue.get(),   right.nextValue.get()};
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], right.components[2 * i + 1].get());

    KRUpperPanelWidget3D upper(*scene);
    expectPlaced(upper, *upper.bar, cam, screenScale, {0, 0, 0}, {0, 0.385f, -1});
    EXPECT_EQ(upper.bar->color, glm::vec4(0.32f, 0.84f, 0.63f, 1));
    EXPECT_NE(upper.bar->objectTree, upper.tree);
    const std::array<glm::vec3, 12> at{{{-10.4f, -0.5f, 1}, {-8.1f, 0, 0.1f}, {-7, -0.5f, 1}, {-5.5f, 0, 0.1f},
                                        {-4.5f, -0.5f, 1}, {-1, 0, 0.1f}, {2.5f, -0.5f, 1}, {4.5f, 0, 0.1f},
                                        {6, -0.5f, 1}, {8, 0, 0.1f}, {8.8f, -0.5f, 1}, {10.2f, 0, 0.1f}}};
    for (size_t i = 0; i < at.size(); ++i) {
        const KRMaterialObject& c = *upper.components[i + 1];
        expectPlaced(upper, c, upper.bar->transform, glm::vec3(0.9f), {0, 0, 0}, at[i]);
        if (i % 2 == 1) {
            EXPECT_EQ(c.color, glm::vec4(0.9f, 0.9f, 0.9f, 1));
            EXPECT_EQ(c.objectTree, upper.tree);
        }
    }

    KRFPSWidget3D fps(*scene);
    expectPlaced(fps, *fps.buttonFPS, cam, screenScale, {0, 0.4f, 0}, {-0.5f, -0.3f, -1});
    KRBackToMenuWidget3D back(*scene);
    expectPlaced(back, *back.buttonBack, cam, screenScale, {0, 0.4f, 0}, {-0.5f, -0.36f, -1});
}

// The main menu on screen, drawn from the scene's starting camera: its
// column of boxes marks the stencil on the left of the picture, nowhere on
// the right.
TEST_P(Screens, MainMenuOnScreenIsDrawnOnTheLeftOfTheView)
{
    KRMainMenuWidget3D menu(*scene);
    menu.addToScreen();
    // The scene's first frame places the camera transform from the root, and
    // everything below it.
    krUpdateSubtree(*menu.tree, *scene->rootTransform);
    KRTestFramebuffer target(1024, 768);
    glViewport(0, 0, 1024, 768);
    target.clear();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    menu.draw();
    glFinish();
    int leftCovered = 0;
    int rightCovered = 0;
    for (int y = 0; y < 768; y += 16) {
        for (int x = 0; x < 1024; x += 16) {
            const bool covered = target.stencil(x, y) == 1;
            (x < 384 ? leftCovered : rightCovered) += covered ? 1 : 0;
        }
    }
    EXPECT_GT(leftCovered, 40);
    EXPECT_EQ(rightCovered, 0);
}

// Once drawn, a screen draws again without touching the heap: the frame
// walks its component list as it stands.
TEST_P(Screens, SteadyDrawsOfEveryScreenAllocateNothing)
{
    std::vector<std::unique_ptr<KRWidget3D>> screens;
    screens.push_back(std::make_unique<KRMainMenuWidget3D>(*scene));
    screens.push_back(std::make_unique<KRConfirmNewGameWidget3D>(*scene));
    screens.push_back(std::make_unique<KRRightPanelWidget3D>(*scene));
    screens.push_back(std::make_unique<KRBackToMenuWidget3D>(*scene));
    screens.push_back(std::make_unique<KRUpperPanelWidget3D>(*scene));
    screens.push_back(std::make_unique<KRFPSWidget3D>(*scene));
    screens.push_back(std::make_unique<KRAboutWidget3D>(*scene));
    screens.push_back(std::make_unique<KRInfoBlockWidget3D>(*scene));
    KRTestFramebuffer target(1024, 768);
    glViewport(0, 0, 1024, 768);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    for (const auto& screen : screens) {
        screen->addToScreen();
        screen->draw();
    }
    glFinish();
    const long before = krAllocations.load();
    for (int frame = 0; frame < 20; ++frame) {
        for (const auto& screen : screens) {
            screen->draw();
        }
    }
    glFinish();
    EXPECT_EQ(krAllocations.load() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Folders, Screens, ::testing::Values("3.1", "3.3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Folder") + info.param[0] + info.param[2];
                         });

}  // namespace
