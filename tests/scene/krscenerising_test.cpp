#include "krscene.h"

#include "krbutton.h"
#include "krcube.h"
#include "krfont.h"
#include "krfpswidget3d.h"
#include "krrightpanelwidget3d.h"
#include "kredit.h"
#include "kredit2d.h"
#include "krgamelogic.h"
#include "kraboutwidget3d.h"
#include "krbacktomenuwidget3d.h"
#include "krconfirmnewgamewidget3d.h"
#include "krinfoblockwidget3d.h"
#include "krmainmenuwidget3d.h"
#include "krupperpanelwidget3d.h"
#include "krshader.h"
#include "krskybox.h"
#include "krtestscene.h"
#include "krwidget3d.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The scene built for real in a temporary game folder, under both shader
// folders: the menu it starts with and its frame with a rising letter.

namespace {

using Log = std::vector<std::string>;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

int countIn(const KRWidget3D& screen, const KRMaterialObject* component)
{
    return static_cast<int>(std::count_if(screen.components.begin(), screen.components.end(),
                                          [component](const auto& c) { return c.get() == component; }));
}

class SceneBuilt : public ::testing::TestWithParam<const char*> {
protected:
    std::unique_ptr<KRScene> build() { return std::make_unique<KRScene>(1024, 768, krTestGlslVersion(GetParam())); }

    KRTestSceneHome home;
};

TEST_P(SceneBuilt, ContinueIsInTheMenuOnlyWithASaveFile)
{
    {
        const auto scene = build();
        EXPECT_EQ(countIn(*scene->mainMenu, scene->mainMenu->buttonResume.get()), 0);
    }
    home.writeSave(40, 3, 2);
    const auto scene = build();
    EXPECT_EQ(countIn(*scene->mainMenu, scene->mainMenu->buttonResume.get()), 1);
}

// Frames at a chosen rate: the camera time moves on by 1 / fps.
void frameAt(KRScene& scene, double fps)
{
    scene.camera->time = scene.lastFrameTime + 1.0 / fps;
    scene.renderScene();
}

class MovesLog : public KRFlyingCube {
public:
    using KRFlyingCube::KRFlyingCube;
    void moveToStraightLeft() override
    {
        moves.push_back("left");
        KRFlyingCube::moveToStraightLeft();
    }
    void moveToStraightRight() override
    {
        moves.push_back("right");
        KRFlyingCube::moveToStraightRight();
    }
    Log moves;
};

// An object that logs its draw; its box is set by the test.
class DrawLog : public KRMaterialObject {
public:
    DrawLog(const std::string& name, Log& log, bool hugeBox) : KRMaterialObject(name), log_(log)
    {
        aabb = std::make_unique<KRAABB>(std::vector<Triangle>{});
        if (hugeBox) {
            aabb->minX = aabb->minY = aabb->minZ = -100.0f;
            aabb->maxX = aabb->maxY = aabb->maxZ = 100.0f;
        }
    }
    void draw(Camera&) override { log_.push_back("draw " + name); }

private:
    Log& log_;
};

TEST_P(SceneBuilt, ALetterPastTheRoofGoesBackToTheStartBeforeTheCollisionTest)
{
    const auto scene = build();
    const auto letter = krPutLetter(*scene, {2.0f, 1.0f, -3.0f});
    letter->transform->setRelativeTranslation(0.0f, 7.5f, 0.0f);  // y 8.5, above the guard
    glm::vec3 seenAtHit(0.0f);
    letter->onHit += [&](KRMaterialObject*, KREventArgs*) { seenAtHit = letter->transform->getTranslationVectorFromMatrix(); };
    // Something that overlaps whatever the letter's place.
    Log draws;
    scene->objects.push_back(std::make_shared<DrawLog>("KRModel_Cube", draws, true));

    scene->lastFrameTime = 1.0;
    frameAt(*scene, 5.0);  // below 10 fps: the letter does not rise in its draw
    // Replaced, not accumulated (that would give z -6, behind the field); a
    // zero is kept as 0.0001.
    expectNear(seenAtHit, {0.0f, -10.0f, -3.0f}, 1e-3f);
    expectNear(letter->transform->getTranslationVectorFromMatrix(), {0.0f, -10.0f, -3.0f}, 1e-3f);
}

TEST_P(SceneBuilt, SidewaysKeysMoveUnlessTheLastMoveOnThatSideHitSomething)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        bool colliding, lastLeft;
        Log moves;
        bool lastLeftAfter;
    };
    const std::vector<Case> cases{
        {"A", {KRScene::keyA}, false, false, {"left"}, true},
        {"left arrow", {KRScene::keyLeft}, false, false, {"left"}, true},
        {"D", {KRScene::keyD}, false, true, {"right"}, false},
        {"right arrow", {KRScene::keyRight}, false, true, {"right"}, false},
        {"A and D together", {KRScene::keyA, KRScene::keyD}, false, false, {"left", "right"}, false},
        {"left blocked after a left hit", {KRScene::keyA}, true, true, {}, true},
        {"right allowed after a left hit", {KRScene::keyD}, true, true, {"right"}, false},
        {"right blocked after a right hit", {KRScene::keyRight}, true, false, {}, false},
        {"left allowed after a right hit", {KRScene::keyLeft}, true, false, {"left"}, true},
        {"no key", {}, true, true, {}, true},
    };
    const auto scene = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->objects.resize(3);
        const auto letter = krPutLetter<MovesLog>(*scene, {0.0f, -10.0f, -3.0f});
        scene->keyStates.fill(false);
        for (const int key : c.keys) {
            scene->keyStates[static_cast<std::size_t>(key)] = true;
        }
        scene->colliding = c.colliding;
        scene->lastMoveLeft = c.lastLeft;
        frameAt(*scene, 60.0);
        EXPECT_EQ(letter->moves, c.moves);
        EXPECT_EQ(scene->lastMoveLeft, c.lastLeftAfter);
        EXPECT_FALSE(scene->colliding);  // nothing near the bottom
        // The speed comes from the menu's field: 5 * 0.015 at 60 fps.
        EXPECT_NEAR(letter->movement->speed, 0.075f, 1e-4f);
    }
}

TEST_P(SceneBuilt, TheCollisionLoopWalksTheObjectsPresentAtItsStartUntilACubeIsMade)
{
    const auto scene = build();
    Log log;
    scene->objects.clear();
    const auto letter = krPutLetter(*scene, {0.0f, -10.0f, -3.0f});
    auto wall = std::make_shared<DrawLog>("KRModel_LeftWall", log, true);
    auto apart = std::make_shared<DrawLog>("KRModel_Cube", log, false);
    auto cube = std::make_shared<DrawLog>("KRModel_Cube", log, true);
    auto later = std::make_shared<DrawLog>("KRModel_Cube", log, true);
    scene->objects.insert(scene->objects.end(), {wall, apart, cube, later});
    auto appended = std::make_shared<DrawLog>("KRModel_Cube", log, true);
    letter->onHit += [&](KRMaterialObject* sender, KREventArgs* args) {
        ASSERT_NE(args, nullptr);
        log.push_back("hit " + std::to_string(sender == wall.get()) + std::to_string(sender == cube.get()));
        if (sender == cube.get()) {
            scene->objects.push_back(appended);  // a docked cube, not visited
            scene->cubeCreated = true;
        }
    };

    frameAt(*scene, 60.0);
    // The wall makes no cube: the loop goes on; the cube ends it.
    EXPECT_EQ(log, (Log{"hit 10", "hit 01", "draw KRModel_LeftWall", "draw KRModel_Cube", "draw KRModel_Cube",
                        "draw KRModel_Cube", "draw KRModel_Cube"}));
    EXPECT_FALSE(scene->cubeCreated);
    EXPECT_TRUE(scene->colliding);

    log.clear();
    scene->objects.erase(scene->objects.begin() + 1, scene->objects.end());
    frameAt(*scene, 60.0);
    EXPECT_FALSE(scene->colliding);  // a frame without a hit clears it
}

TEST_P(SceneBuilt, AHitThatEndsTheGameInsideTheLoopFreesTheLetterAfterwards)
{
    const auto scene = build();
    Log log;
    std::weak_ptr<KRFlyingCube> watched;
    {
        const auto letter = krPutLetter(*scene, {0.0f, -10.0f, -3.0f});
        watched = letter;
        scene->objects.push_back(std::make_shared<DrawLog>("KRModel_Roof", log, true));
        scene->objects.push_back(std::make_shared<DrawLog>("KRModel_Cube", log, true));
        letter->onHit += [&log, s = scene.get()](KRMaterialObject* sender, KREventArgs*) {
            log.push_back("hit " + sender->name);
            // What game over and a new level do: the list emptied, the
            // letter dropped, a cube made.
            s->objects.clear();
            s->flyingCube.reset();
            s->cubeCreated = true;
        };
    }
    frameAt(*scene, 60.0);
    EXPECT_EQ(log, (Log{"hit KRModel_Roof"}));
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(scene->objects.empty());
    frameAt(*scene, 60.0);  // and the next frame runs without a letter
}

TEST_P(SceneBuilt, AFrameDrawsSkyObjectsShownScreensThenTheLineAfterTheCollisionTest)
{
    class SkyLog : public KRSkybox {
    public:
        SkyLog(KRShader& program, Log& log) : KRSkybox("Skybox", program), log_(log) {}
        void draw(Camera& camera) override
        {
            log_.push_back("sky");
            KRSkybox::draw(camera);
        }
        Log& log_;
    };
    class LineLog : public Line {
    public:
        LineLog(Camera& camera, KRShader& program, Log& log) : Line(camera, program), log_(log) {}
        void draw() override { log_.push_back("line"); }
        Log& log_;
    };
    class ScreenLog : public KRWidget3D {
    public:
        ScreenLog(KRScene& scene, Log& log, const char* label) : KRWidget3D(scene), log_(log), label_(label) {}
        void draw() override { log_.push_back(label_); }
        Log& log_;
        const char* label_;
    };

    const auto scene = build();
    Log log;
    scene->skybox = std::make_unique<SkyLog>(*scene->shaders[KRScene::shaderSkybox], log);
    scene->dangerLine = std::make_unique<LineLog>(*scene->camera, *scene->shaders[KRScene::shaderLine], log);
    scene->objects.clear();
    const auto letter = krPutLetter(*scene, {0.0f, -10.0f, -3.0f});
    scene->objects.push_back(std::make_shared<DrawLog>("KRModel_Roof", log, true));
    letter->onHit += [&log](KRMaterialObject*, KREventArgs*) { log.push_back("hit"); };
    for (const auto& screen : scene->widgets) {
        screen->removeFromScreen();
    }
    auto shown = std::make_shared<ScreenLog>(*scene, log, "screen 1");
    auto hidden = std::make_shared<ScreenLog>(*scene, log, "screen 2");
    auto shownToo = std::make_shared<ScreenLog>(*scene, log, "screen 3");
    shown->addToScreen();
    shownToo->addToScreen();
    scene->widgets.insert(scene->widgets.end(), {shown, hidden, shownToo});

    frameAt(*scene, 60.0);
    EXPECT_EQ(log, (Log{"sky", "hit", "draw KRModel_Roof", "screen 1", "screen 3", "line"}));
    EXPECT_FALSE(scene->transformsDirty);
}

TEST_P(SceneBuilt, TheFrameRateLabelIsRewrittenEveryTFramesWhileShown)
{
    const auto scene = build();
    auto& label = *scene->fpsDisplay->buttonFPS;
    scene->lastFrameTime = 1.0;
    // Display off: the counter runs on.
    for (int i = 0; i < 7; ++i) {
        frameAt(*scene, 60.0);
    }
    EXPECT_EQ(scene->frameCounter, 7);
    EXPECT_EQ(label.getLabel(), u"FPS");

    scene->fpsShown = true;
    scene->frameCounter = 120;  // a multiple of 60: written at once
    frameAt(*scene, 60.0);
    EXPECT_EQ(label.getLabel(), u"60");
    EXPECT_EQ(scene->frameCounter, 1);
    label.setLabel(u"x");
    for (int i = 0; i < 59; ++i) {
        frameAt(*scene, 60.0);
    }
    EXPECT_EQ(label.getLabel(), u"x");
    frameAt(*scene, 60.0);
    EXPECT_EQ(label.getLabel(), u"60");

    // Below one frame per second the label stays.
    label.setLabel(u"x");
    scene->frameCounter = 0;
    frameAt(*scene, 0.5);
    EXPECT_EQ(label.getLabel(), u"x");
}

TEST_P(SceneBuilt, TheReminderComesDuringAGameAfterFiveQuietSecondsOnceTheMessageWrapped)
{
    struct Case {
        const char* what;
        bool game, wrapped;
        double timer;
        bool shown;
    };
    const std::vector<Case> cases{
        {"all met", true, true, 5.0, true},
        {"too soon", true, true, 4.9, false},
        {"not wrapped", true, false, 6.0, false},
        {"no game", false, true, 6.0, false},
    };
    const auto scene = build();
    scene->rightPanel->zirconWordValue->setLabel(u"ab");
    scene->rightPanel->bonusWordValue->setLabel(u"cd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->objects.resize(3);
        scene->flyingCube.reset();
        if (c.game) {
            krPutLetter(*scene, {0.0f, -10.0f, -3.0f});
        }
        scene->roof->setTicker(u"quiet");
        scene->roof->wrapped = c.wrapped;
        scene->tickerTimer = c.timer;
        frameAt(*scene, 5.0);  // nothing moves, so nothing wraps meanwhile
        EXPECT_EQ(scene->roof->getLabel() == u"Zircon:  ab  Bonus:  cd", c.shown);
        EXPECT_NEAR(scene->tickerTimer, (c.shown ? 0.0 : c.timer) + 0.2, 1e-9);
    }
}

TEST_P(SceneBuilt, TheRoofScrollsByTheFrameFactor)
{
    const auto scene = build();
    frameAt(*scene, 60.0);
    EXPECT_NEAR(scene->roof->tickerSpeed, 0.05f, 1e-5f);
    frameAt(*scene, 30.0);
    EXPECT_NEAR(scene->roof->tickerSpeed, 0.1f, 1e-5f);
    frameAt(*scene, 9.0);
    EXPECT_EQ(scene->roof->tickerSpeed, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Folders, SceneBuilt, ::testing::Values("3.1", "3.3"));

} // namespace
