#include "krscene.h"

#include "krboundingvolumes.h"
#include "krcamera.h"
#include "krtestcamera.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// The scene's arithmetic that needs no GL: the cursor conversion, the
// collision test, the shader folder rule, the walls' places and the timing
// of a frame.

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Only a camera: enough for the frame's timing step.
class TimingScene : public KRScene {
public:
    TimingScene() : KRScene(Unbuilt{}, 1024, 768, 3.3f)
    {
        camera = std::make_unique<Camera>(krTestCameraData(256, glm::vec3(0.0f, 0.0f, 5.0f)));
    }
    // One frame's timing at camera time t.
    void frameAt(double t)
    {
        camera->time = t;
        updateFrameRate();
    }
};

TEST(KRSceneCoords, CursorPixelsBecomeDeviceCoordinatesOnTheNearPlane)
{
    TimingScene scene;
    struct Case {
        int x, y;
        glm::vec4 expected;
    };
    for (const Case& c : {Case{0, 0, {-1.0f, 1.0f, -1.0f, 1.0f}}, Case{1024, 768, {1.0f, -1.0f, -1.0f, 1.0f}},
                          Case{512, 384, {0.0f, 0.0f, -1.0f, 1.0f}}, Case{256, 576, {-0.5f, -0.5f, -1.0f, 1.0f}}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(scene.getWorldCoords(c.x, c.y, 1024.0f, 768.0f), c.expected);
    }
}

std::shared_ptr<KRMaterialObject> boxed(const std::string& name, glm::vec3 min, glm::vec3 max)
{
    auto object = std::make_shared<KRMaterialObject>(name);
    object->aabb = std::make_unique<KRAABB>(std::vector<Triangle>{});
    object->aabb->minX = min.x;
    object->aabb->minY = min.y;
    object->aabb->minZ = min.z;
    object->aabb->maxX = max.x;
    object->aabb->maxY = max.y;
    object->aabb->maxZ = max.z;
    return object;
}

TEST(KRSceneCollision, OverlapIsStrictOnEveryAxisAndNamesMustDiffer)
{
    TimingScene scene;
    const auto letter = boxed("KRModel_FlyingCube", {0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* what;
        std::string name;
        glm::vec3 min, max;
        bool hit;
    };
    const std::vector<Case> cases{
        {"overlap", "KRModel_Cube", {0.5f, 0.5f, 0.5f}, {2, 2, 2}, true},
        {"inside", "KRModel_Cube", {0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, true},
        {"same name", "KRModel_FlyingCube", {0.5f, 0.5f, 0.5f}, {2, 2, 2}, false},
        {"shared face x", "KRModel_Cube", {1, 0, 0}, {2, 1, 1}, false},
        {"shared face -x", "KRModel_Cube", {-1, 0, 0}, {0, 1, 1}, false},
        {"shared face y", "KRModel_Roof", {0, 1, 0}, {1, 2, 1}, false},
        {"shared face -y", "KRModel_Roof", {0, -1, 0}, {1, 0, 1}, false},
        {"shared face z", "KRModel_Cube", {0, 0, 1}, {1, 1, 2}, false},
        {"shared face -z", "KRModel_Cube", {0, 0, -1}, {1, 1, 0}, false},
        {"apart in x only", "KRModel_LeftWall", {3, 0, 0}, {4, 1, 1}, false},
        {"apart in z only", "KRModel_Cube", {0, 0, 2}, {1, 1, 3}, false},
        {"NaN bound", "KRModel_Cube", {nan, 0.5f, 0.5f}, {2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto other = boxed(c.name, c.min, c.max);
        EXPECT_EQ(scene.isObjectHit(*letter, *other), c.hit);
    }
    // Without a box nothing collides.
    KRMaterialObject bare("KRModel_Cube");
    EXPECT_FALSE(scene.isObjectHit(*letter, bare));
    EXPECT_FALSE(scene.isObjectHit(bare, *letter));
}

TEST(KRSceneShaders, VersionsUpTo130UseTheOlderFolder)
{
    struct Case {
        float version;
        const char* folder;
    };
    for (const Case& c : {Case{1.2f, "3.1"}, Case{1.3f, "3.1"}, Case{1.4f, "3.3"},
                          Case{1.5f, "3.3"}, Case{4.6f, "3.3"}, Case{nan, "3.3"}}) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(KRScene::shaderFolder(c.version), c.folder);
    }
}

TEST(KRSceneWalls, WallsStandHalfAColumnOutsideTheField)
{
    struct Case {
        int columns;
        float x;
    };
    for (const Case& c : {Case{1, 1.5f}, Case{5, 4.5f}, Case{6, 5.25f}, Case{9, 7.5f}}) {
        SCOPED_TRACE(c.columns);
        EXPECT_FLOAT_EQ(KRScene::leftWallX(c.columns, 1.5f), -c.x);
        EXPECT_FLOAT_EQ(KRScene::rightWallX(c.columns, 1.5f), c.x);
    }
}

TEST(KRSceneTiming, FrameFactorIsSixtyOverTheRateAndZeroBelowTen)
{
    struct Case {
        double elapsed;
        float fps, factor;
    };
    for (const Case& c : {Case{1.0 / 60.0, 60.0f, 1.0f}, Case{1.0 / 30.0, 30.0f, 2.0f}, Case{0.1, 10.0f, 6.0f},
                          Case{0.2, 5.0f, 0.0f}, Case{2.0, 0.5f, 0.0f}}) {
        SCOPED_TRACE(c.elapsed);
        TimingScene scene;
        scene.lastFrameTime = 1.0;
        scene.frameAt(1.0 + c.elapsed);
        EXPECT_NEAR(scene.fps, c.fps, c.fps * 1e-4f);
        EXPECT_NEAR(scene.frameFactor, c.factor, 1e-3f);
        EXPECT_EQ(scene.lastFrameTime, 1.0 + c.elapsed);
        EXPECT_NEAR(scene.tickerTimer, c.elapsed, 1e-12);
        EXPECT_EQ(scene.frameCounter, 1);
    }
}

TEST(KRSceneTiming, AFrameWithoutTimeOrGoingBackStopsEverything)
{
    for (const double elapsed : {0.0, -0.5}) {
        SCOPED_TRACE(elapsed);
        TimingScene scene;
        scene.lastFrameTime = 3.0;
        scene.frameAt(3.0 + elapsed);
        EXPECT_EQ(scene.frameFactor, 0.0f);
        EXPECT_EQ(scene.frameCounter, 1);
    }
}

TEST(KRSceneTiming, CountersRunOnFromTheStartValues)
{
    TimingScene scene;
    EXPECT_EQ(scene.fps, 1000.001f);
    EXPECT_EQ(scene.frameFactor, 0.1f);
    EXPECT_EQ(scene.lastFrameTime, 0.00001);
    double t = 0.00001;
    for (int i = 0; i < 150; ++i) {
        t += 1.0 / 60.0;
        scene.frameAt(t);
    }
    // The display is off: nothing resets the counter.
    EXPECT_EQ(scene.frameCounter, 150);
    EXPECT_NEAR(scene.tickerTimer, 2.5, 1e-9);
}

// With the display off the counter grows for ever: past the largest 32-bit
// value it goes on from 0.
TEST(KRSceneTiming, TheFrameCounterGoesOnFromZeroAfterItsLargestValue)
{
    TimingScene scene;
    scene.lastFrameTime = 1.0;
    scene.frameCounter = std::numeric_limits<std::int32_t>::max() - 1;
    double t = 1.0;
    for (const std::int32_t expected : {std::numeric_limits<std::int32_t>::max(), 0, 1}) {
        t += 1.0 / 60.0;
        scene.frameAt(t);
        EXPECT_EQ(scene.frameCounter, expected);
    }
}

TEST(KRSceneTiming, FrameRateTextIsPlainDigitsBelowAMillion)
{
    EXPECT_EQ(KRScene::frameRateText(60), u"60");
    EXPECT_EQ(KRScene::frameRateText(144), u"144");
    EXPECT_EQ(KRScene::frameRateText(999999), u"999999");
    EXPECT_EQ(KRScene::frameRateText(1000000), u"1e+06");
}

} // namespace
