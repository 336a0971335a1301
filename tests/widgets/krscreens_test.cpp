#include "krbacktomenuwidget3d.h"
#include "krbutton.h"
#include "krdictionary.h"
#include "krfont.h"
#include "krfpswidget3d.h"
#include "krgamelogic.h"
#include "krimage.h"
#include "krrightpanelwidget3d.h"
#include "krscene.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krtestscene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <array>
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

const char* kindName(Kind kind)
{
    static const std::array<const char*, 6> names{"KRButton", "KREdit2D", "KRSwitch", "KRLabel", "KRPanel", "KRImage"};
    return names[static_cast<size_t>(kind)];
}

bool isKind(const KRMaterialObject& object, Kind kind)
{
    switch (kind) {
    case Kind::button: return typeid(object) == typeid(KRButton);
    case Kind::image: return typeid(object) == typeid(KRImage);
    default: return false;
    }
    return false;
}

std::u16string captionOf(const KRMaterialObject& object)
{
    if (const auto* button = dynamic_cast<const KRCaptionComponent*>(&object)) return button->getLabel();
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

    // The transform of a component: parent, and the matrix of its scaling,
    // rotation and translation as made.
    void expectPlaced(const KRWidget3D& screen, const KRMaterialObject& c,
                      const std::shared_ptr<KRTransform>& parent, glm::vec3 scaling, glm::vec3 rotation,
                      glm::vec3 translation)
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
        const glm::mat4 expected = glm::translate(glm::mat4(1.0f), translation) *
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

TEST_P(Screens, RightPanelFrameRateAndBackHaveTheirTables)
{
    scene->gameLogic->attempts = 3;
    struct Case {
        std::function<std::unique_ptr<KRWidget3D>(KRScene&)> make;
        std::vector<Row> rows;
    };
    const glm::vec3 one{1, 1, 1};
    const std::vector<Case> cases{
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
        {[](KRScene& s) { return std::make_unique<KRFPSWidget3D>(s); },
         {{"KRModel_ButtonFPS", Kind::button, u"FPS", Event::none, "", false, box, {}, 15}}},
        {[](KRScene& s) { return std::make_unique<KRBackToMenuWidget3D>(s); },
         {{"KRModel_Back", Kind::button, u"Back", Event::release, "backToMainMenu", true, box, {}, 2}}},
    };
    for (const Case& c : cases) {
        const std::int32_t idBefore = scene->objectCounter;
        const size_t textBefore = scene->textObjects.size();
        const auto screen = c.make(*scene);
        expectTable(*screen, c.rows, idBefore, textBefore);
    }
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

    KRFPSWidget3D fps(*scene);
    expectPlaced(fps, *fps.buttonFPS, cam, screenScale, {0, 0.4f, 0}, {-0.5f, -0.3f, -1});
    KRBackToMenuWidget3D back(*scene);
    expectPlaced(back, *back.buttonBack, cam, screenScale, {0, 0.4f, 0}, {-0.5f, -0.36f, -1});
}

INSTANTIATE_TEST_SUITE_P(Folders, Screens, ::testing::Values("3.1", "3.3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Folder") + info.param[0] + info.param[2];
                         });

}  // namespace
