// The lights' highlight leaves a surface its own colour where it faces the
// viewer: the texts of the new-game dialog and of the key help stand out from
// their panel in every language, and a lit word in the middle of the field
// stays green. Read back from the scene as it draws.

#include "krtestcamera.h"
#include "krtestcomponents.h"
#include "krtestframebuffer.h"
#include "krtestscene.h"

#include "krconfirmnewgamewidget3d.h"
#include "krcube.h"
#include "krgamelogic.h"
#include "krinfoblockwidget3d.h"
#include "krlabel.h"
#include "krpanel.h"
#include "krscene.h"
#include "krshader.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int width = 1024;
constexpr int height = 768;

using Frame = std::vector<glm::u8vec4>;

Frame render(KRScene& scene)
{
    KRTestFramebuffer target(width, height);
    target.clear();
    scene.renderScene();
    return target.pixels();
}

// Relative luminance of an sRGB colour given in 0..255.
double luminance(const glm::dvec3& colour)
{
    const auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrastRatio(const glm::dvec3& a, const glm::dvec3& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int brightest(const glm::u8vec4& p)
{
    return std::max({p.r, p.g, p.b});
}

// What a dialog shows: its screen, the panel and the label on it.
struct Dialog {
    KRWidget3D* screen;
    KRPanel* panel;
    KRLabel* label;
};

struct DialogCase {
    const char* name;
    bool savedGame; // New then shows the confirm question, else the key help
    Language language;
};

void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

Dialog dialogOf(KRScene& scene, bool savedGame)
{
    if (savedGame) {
        auto& confirm = *scene.confirmNewGameDialog;
        return {&confirm, confirm.panel.get(), confirm.labelConfirm.get()};
    }
    auto& keys = *scene.keyHelp;
    return {&keys, keys.panel.get(), keys.labelInfo.get()};
}

// The least contrast between the text and the panel right behind it, over
// bands of the text's width, and that band's mean colours.
struct Contrast {
    double lowest = 1e9;
    glm::dvec3 text{0.0};
    glm::dvec3 panel{0.0};
    int bands = 0; // bands with enough of both
};

constexpr int bandCount = 8;

// `shown` is the dialog as drawn; `onBlack` the same with the panel plain
// black, `blackPanel` that without the label: text pixels are those the
// label lights fully on black, panel pixels those black in both.
Contrast measure(const Frame& shown, const Frame& onBlack, const Frame& blackPanel)
{
    std::vector<bool> text(shown.size()), panel(shown.size());
    int left = width, right = -1, bottom = height, top = -1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool panelBehind = brightest(blackPanel[i]) <= 8;
        text[i] = panelBehind && brightest(onBlack[i]) >= 200;
        panel[i] = panelBehind && brightest(onBlack[i]) <= 8;
        if (text[i]) {
            const int x = static_cast<int>(i % width);
            const int y = static_cast<int>(i / width);
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    Contrast result;
    for (int band = 0; band < bandCount && right >= left; ++band) {
        const int from = left + (right - left + 1) * band / bandCount;
        const int to = left + (right - left + 1) * (band + 1) / bandCount;
        glm::dvec3 textSum(0.0), panelSum(0.0);
        int textCount = 0, panelCount = 0;
        for (int y = bottom; y <= top; ++y) {
            for (int x = from; x < to; ++x) {
                const auto i = static_cast<std::size_t>(y * width + x);
                const glm::dvec3 colour(shown[i].r, shown[i].g, shown[i].b);
                if (text[i]) {
                    textSum += colour;
                    ++textCount;
                } else if (panel[i]) {
                    panelSum += colour;
                    ++panelCount;
                }
            }
        }
        if (textCount < 20 || panelCount < 20) {
            continue;
        }
        ++result.bands;
        const glm::dvec3 textMean = textSum / static_cast<double>(textCount);
        const glm::dvec3 panelMean = panelSum / static_cast<double>(panelCount);
        const double ratio = contrastRatio(textMean, panelMean);
        if (ratio < result.lowest) {
            result.lowest = ratio;
            result.text = textMean;
            result.panel = panelMean;
        }
    }
    return result;
}

class DialogText : public testing::TestWithParam<DialogCase> {};

// White text on the panel's green: 1.8 without any highlight, 1.0 where the
// highlight washes the panel to white.
TEST_P(DialogText, StandsOutFromThePanelBehindIt)
{
    const DialogCase& c = GetParam();
    KRTestSceneHome home;
    home.writeOptions(KRGameLogic::startSpeed, KRGameLogic::startColumns, c.language);
    if (c.savedGame) {
        home.writeSave(120, 2, 1);
    }
    KRScene scene(width, height, krTestGlslVersion("3.3"));
    scene.checkSavedGame(); // what New does
    const Dialog dialog = dialogOf(scene, c.savedGame);
    ASSERT_TRUE(dialog.screen->onScreen);

    const Frame shown = render(scene);
    dialog.panel->shader = scene.shaders[KRScene::shaderDefault].get();
    dialog.panel->setColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    const Frame onBlack = render(scene);
    dialog.screen->hideComponent(dialog.label);
    const Frame blackPanel = render(scene);

    const Contrast contrast = measure(shown, onBlack, blackPanel);
    ASSERT_GE(contrast.bands, bandCount / 2) << "too little of the text found";
    EXPECT_GE(contrast.lowest, 1.3) << "text " << contrast.text.r << " " << contrast.text.g << " " << contrast.text.b
                                    << " on panel " << contrast.panel.r << " " << contrast.panel.g << " "
                                    << contrast.panel.b;
    RecordProperty("lowestContrast", std::to_string(contrast.lowest));
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogText,
                         testing::Values(DialogCase{"ConfirmEnglish", true, English},
                                         DialogCase{"ConfirmRussian", true, Russian},
                                         DialogCase{"ConfirmGerman", true, German},
                                         DialogCase{"KeyHelpEnglish", false, English},
                                         DialogCase{"KeyHelpRussian", false, Russian},
                                         DialogCase{"KeyHelpGerman", false, German}),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// Window pixels of a point of the world.
glm::ivec2 pixelOf(const Camera& camera, const glm::vec3& world)
{
    const glm::vec2 point = krWindowPoint(camera, world, glm::vec2(width, height));
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

// The median of each channel over the middle of a cube's front face, where
// its letter covers the lesser part.
glm::ivec3 faceColour(const Frame& frame, const Camera& camera, const KRCube& cube)
{
    const glm::vec3 centre = cube.transform->getTranslationVector() + glm::vec3(0.0f, 0.0f, 0.5f);
    const glm::ivec2 low = pixelOf(camera, centre - glm::vec3(0.35f, 0.35f, 0.0f));
    const glm::ivec2 high = pixelOf(camera, centre + glm::vec3(0.35f, 0.35f, 0.0f));
    std::vector<int> channels[3];
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const glm::u8vec4 p = frame[static_cast<std::size_t>(y * width + x)];
            for (int c = 0; c < 3; ++c) {
                channels[c].push_back(p[c]);
            }
        }
    }
    glm::ivec3 median(0);
    for (int c = 0; c < 3; ++c) {
        auto& values = channels[c];
        if (values.empty()) {
            return median;
        }
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        median[c] = values[values.size() / 2];
    }
    return median;
}

class LitWord : public testing::TestWithParam<const char*> {};

// The field light sits on the camera's side of the field: its highlight is
// strongest on the middle column's front faces.
TEST_P(LitWord, StaysGreenInTheMiddleColumn)
{
    KRTestSceneHome home;
    KRScene scene(width, height, krTestGlslVersion(GetParam()));
    krFillField(scene);
    KRGameLogic& rules = *scene.gameLogic;
    rules.currentColumn = 4; // at x = 0
    rules.wordStart = 4;     // rows 4 to 13: y 3 down to -6
    rules.highlightCubes(scene.objects);
    const Frame frame = render(scene);

    int lit = 0;
    for (const auto& object : scene.objects) {
        const auto* cube = dynamic_cast<const KRCube*>(object.get());
        if (cube == nullptr || cube->currentColor != KRGameLogic::highlightColor) {
            continue;
        }
        ++lit;
        const glm::ivec3 colour = faceColour(frame, *scene.camera, *cube);
        SCOPED_TRACE("row " + std::to_string(cube->getRowIndex()) + ": " + std::to_string(colour.r) + " " +
                     std::to_string(colour.g) + " " + std::to_string(colour.b));
        EXPECT_GE(colour.g, 200);
        EXPECT_GE(colour.g - std::max(colour.r, colour.b), 90);
    }
    EXPECT_EQ(lit, 10);
}

INSTANTIATE_TEST_SUITE_P(ShaderFolders, LitWord, testing::Values("3.1", "3.3"), krShaderFolderName);

} // namespace
