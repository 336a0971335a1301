/*
 * Tests the camera's projections, its mouse-driven view changes, and how it keeps a following
 * transform and its listeners in step. The constructor's data builds a perspective frustum, that
 * frustum's inverse, and an orthographic map of the window in pixels; initialize resets yaw, pitch
 * and the view but leaves those matrices alone. lookAround turns the view, moveStraight steps
 * sideways and vertically, and moveToDeep moves along the view. Each of these sets the transform
 * to the inverse of the camera matrix and raises the transform's onChange before the camera's
 * onPositionChange, and the fixture checks that order on every call.
 */
#include "krcamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

void expectNear(const glm::mat4& actual, const glm::mat4& expected, float tolerance)
{
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << "row " << r << " column " << c;
        }
    }
}

// Divides by clip w to give normalized device coordinates.
glm::vec3 project(const glm::mat4& m, const glm::vec3& p)
{
    const glm::vec4 clip = m * glm::vec4(p, 1.0f);
    return glm::vec3(clip) / clip.w;
}

// The scene's start data for a 1024 x 768 window.
CameraData sceneData()
{
    // step keeps its default of 1, which scales the wheel move in the tests below.
    CameraData data;
    data.width = 1024;
    data.height = 768;
    data.fov = 45.0f;
    data.position = {0.0f, 1.0f, 20.0f};
    data.target = {0.0f, 0.0f, -1.0f};
    data.up = {0.0f, 1.0f, 0.0f};
    data.lastX = 512.0f;
    data.lastY = 384.0f;
    return data;
}

// A camera with its following transform, counting both events.
struct CameraFixture : ::testing::Test {
    CameraFixture()
    {
        // The transform is attached and the camera initialized before any handler is added, so
        // every counter starts at 0.
        camera.setTransform(transform);
        camera.initialize(sceneData());
        transform->onChange += [this](KRTransform* sender, KREventArgs* args) {
            EXPECT_EQ(sender, transform.get());
            EXPECT_EQ(args, nullptr);
            // The transform already carries the new view.
            EXPECT_EQ(transform->getMatrix(), glm::inverse(camera.getCameraMatrix()));
            ++transformEvents;
            transformRaisedLast = true;
        };
        camera.onPositionChange += [this](Camera* sender, KRCameraPositionEventArgs* args) {
            EXPECT_EQ(sender, &camera);
            // A position event must follow a transform event from the same move; clearing the flag
            // means each position event needs a fresh transform event.
            EXPECT_TRUE(transformRaisedLast);
            transformRaisedLast = false;
            lastArgs = args;
            ++positionEvents;
        };
    }

    Camera camera{sceneData()};
    std::shared_ptr<KRTransform> transform = std::make_shared<KRTransform>();
    int transformEvents = 0;
    int positionEvents = 0;
    bool transformRaisedLast = false;
    KRCameraPositionEventArgs* lastArgs = nullptr;
};

TEST(Camera, DefaultDataHoldsNaNButSizeAndStep)
{
    const CameraData data;
    EXPECT_EQ(data.width, 0u);
    EXPECT_EQ(data.height, 0u);
    EXPECT_EQ(data.step, 1.0f);
    for (float v : {data.fov, data.position.x, data.target.y, data.up.z, data.lastX, data.lastY}) {
        EXPECT_TRUE(std::isnan(v));
    }
}

TEST(Camera, FrustumForFov45At1024By768AndItsExactInverse)
{
    const Camera camera(sceneData());
    // A near plane of 0.1 with a fov of 45 gives top = 0.1·tan(22.5°) ≈ 0.0414214, and right =
    // top·1024/768 ≈ 0.0552285.
    const float top = 0.041421356f;
    const float right = 0.055228475f;
    const glm::mat4 p = camera.getPerspectiveMatrix();
    EXPECT_FLOAT_EQ(p[0][0], 0.1f / right);
    EXPECT_FLOAT_EQ(p[1][1], 0.1f / top);
    // These are -(far+near)/(far-near) and -2·far·near/(far-near), with far 10000 and near 0.1.
    EXPECT_FLOAT_EQ(p[2][2], -10000.1f / 9999.9f);
    EXPECT_FLOAT_EQ(p[3][2], -2.0f * 10000.0f * 0.1f / 9999.9f);
    EXPECT_EQ(p[2][3], -1.0f);
    EXPECT_EQ(p[3][3], 0.0f);
    EXPECT_EQ(p[2][0], 0.0f);
    // A point on the near plane's top right corner maps to (1, 1, -1).
    expectNear(project(p, {right, top, -0.1f}), {1.0f, 1.0f, -1.0f});
    // The centre of the far plane maps to depth 1, checked loosely because float depth is coarse
    // that far out.
    expectNear(project(p, {0.0f, 0.0f, -10000.0f}), {0.0f, 0.0f, 1.0f}, 1e-3f);

    const glm::mat4 inverse = camera.getPerspectiveInverseMatrix();
    EXPECT_FLOAT_EQ(inverse[0][0], right / 0.1f);
    EXPECT_FLOAT_EQ(inverse[1][1], top / 0.1f);
    expectNear(p * inverse, glm::mat4(1.0f), 1e-6f);
    EXPECT_EQ(camera.getInverseProjectionMatrix(), inverse);
    EXPECT_EQ(camera.getProjectionMatrix(), p);
}

TEST(Camera, OrthographicMapsTheWindowInPixels)
{
    const Camera camera(sceneData());
    const glm::mat4 o = camera.getOrthographicMatrix();
    // Pixel (0,0) maps to the bottom-left corner and (1024,768) to the top-right; z = 1000 maps to
    // depth -1 and z = -1000 to +1.
    expectNear(project(o, {0.0f, 0.0f, 1000.0f}), {-1.0f, -1.0f, -1.0f});
    expectNear(project(o, {1024.0f, 768.0f, -1000.0f}), {1.0f, 1.0f, 1.0f});
    expectNear(project(o, {512.0f, 384.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
}

TEST(Camera, ZeroSizeStillGivesFiniteProjections)
{
    CameraData data = sceneData();
    // A zero height must not put infinities or NaN into any of the three matrices.
    data.height = 0;
    const Camera camera(data);
    for (const glm::mat4& m : {camera.getPerspectiveMatrix(), camera.getPerspectiveInverseMatrix(),
                               camera.getOrthographicMatrix()}) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                EXPECT_TRUE(std::isfinite(m[c][r]));
            }
        }
    }
}

TEST_F(CameraFixture, InitializeResetsTheViewButNotTheProjections)
{
    // Turning first gives initialize a changed yaw and pitch to reset.
    camera.lookAround(700.0, 100.0);
    const glm::mat4 perspective = camera.getPerspectiveMatrix();
    const glm::mat4 orthographic = camera.getOrthographicMatrix();
    const glm::mat4 inverse = camera.getPerspectiveInverseMatrix();
    transformEvents = 0;
    positionEvents = 0;

    CameraData other = sceneData();
    other.width = 640;
    other.height = 200;
    camera.initialize(other);
    // initialize restores yaw -1.5707964 and pitch 0 and takes the new width, yet the matrices
    // built for 1024 x 768 stay as they were.
    EXPECT_EQ(camera.yaw, -1.5707964f);
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_EQ(camera.cameraData.width, 640u);
    EXPECT_EQ(camera.getPerspectiveMatrix(), perspective);
    EXPECT_EQ(camera.getOrthographicMatrix(), orthographic);
    EXPECT_EQ(camera.getPerspectiveInverseMatrix(), inverse);
    EXPECT_EQ(camera.getProjectionMatrix(), perspective);
    expectNear(camera.getTarget(), {0.0f, 0.0f, -1.0f});
    // The transform sits at the eye.
    expectNear(transform->getTranslationVectorFromMatrix(), {0.0f, 1.0f, 20.0f});
    // initialize updates the transform once but raises no position event.
    EXPECT_EQ(transformEvents, 1);
    EXPECT_EQ(positionEvents, 0);
}

TEST(Camera, SetTransformSetsMatrixAndUnitDimensionSilently)
{
    Camera camera(sceneData());
    // lookAt builds the camera matrix that the check below compares with the transform.
    camera.lookAt();
    auto transform = std::make_shared<KRTransform>();
    int events = 0;
    transform->onChange += [&](KRTransform*, KREventArgs*) { ++events; };
    camera.setTransform(transform);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(transform->getMatrix(), glm::inverse(camera.getCameraMatrix()));
    // A unit dimension: half a turn then a relative step of 1 turns about
    // the corner at -0.5 and brings the origin back to 0.
    transform->setRotation(0.0f, 0.0f, std::numbers::pi_v<float>);
    transform->setRelativeTranslation(1.0f, 0.0f, 0.0f);
    expectNear(transform->getTranslationVectorFromMatrix(), {0.0f, 0.0f, 0.0f});
}

TEST_F(CameraFixture, MouseLookTurnsByHalfARadianPerHundredPixels)
{
    // Moving to the remembered cursor position (512, 384) turns nothing.
    camera.lookAround(512.0, 384.0);
    expectNear(camera.getTarget(), {0.0f, 0.0f, -1.0f});
    camera.lookAround(612.0, 384.0);
    // Moving 100 px to the right adds 0.5 rad of yaw, which is 0.005 rad per pixel. At pitch 0 the
    // target's x is cos yaw and its z is sin yaw, here (sin 0.5, 0, -cos 0.5).
    EXPECT_FLOAT_EQ(camera.yaw, -1.5707964f + 0.5f);
    EXPECT_EQ(camera.pitch, 0.0f);
    expectNear(camera.getTarget(), {std::sin(0.5f), 0.0f, -std::cos(0.5f)});
    EXPECT_EQ(camera.cameraData.lastX, 612.0f);
    EXPECT_EQ(camera.cameraData.lastY, 384.0f);
    // Each call raises one event of each kind with null args, and the eye stays at (0, 1, 20).
    EXPECT_EQ(transformEvents, 2);
    EXPECT_EQ(positionEvents, 2);
    EXPECT_EQ(lastArgs, nullptr);
    expectNear(transform->getTranslationVectorFromMatrix(), {0.0f, 1.0f, 20.0f}, 1e-4f);
}

TEST_F(CameraFixture, ElevationIsBoundedAt87Degrees)
{
    // Going from lastY 384 to -16 is 400 px up, or 2 rad of pitch, which is clamped to 1.5184364;
    // lastY still becomes -16.
    camera.lookAround(512.0, -16.0);
    EXPECT_EQ(camera.pitch, 1.5184364f);
    EXPECT_GT(camera.getTarget().y, 0.99f);
    EXPECT_NEAR(glm::length(camera.getTarget()), 1.0f, 1e-6f);
    camera.lookAround(512.0, 384.0);
    // Going back to 384 is 400 px down, taking 2 rad off the clamped pitch.
    EXPECT_FLOAT_EQ(camera.pitch, 1.5184364f - 2.0f);
    camera.lookAround(512.0, 2000.0);
    // 1616 px down would reach about -6.56 rad, so pitch is clamped to -1.5184364.
    EXPECT_EQ(camera.pitch, -1.5184364f);
}

struct DragCase {
    std::string name;
    double x;
    double y;
    glm::vec3 move;
    glm::vec3 target{0.0f, 0.0f, -1.0f};
};

TEST_F(CameraFixture, DragStepsOnceSidewaysAndFollowsTheCursorUpAndDown)
{
    // The side step is 0.05 along target × up whatever the distance, and goes right only when x
    // grows, so no x change (10 px down) counts as left. The vertical move follows the cursor at
    // 0.05 per pixel: -0.5 for 10 px down and +1 for 20 px up.
    const std::vector<DragCase> cases = {
        {"3 px right", 515.0, 384.0, {0.05f, 0.0f, 0.0f}},
        {"30 px left", 482.0, 384.0, {-0.05f, 0.0f, 0.0f}},
        {"10 px down", 512.0, 394.0, {-0.05f, -0.5f, 0.0f}},
        {"20 px up and right", 600.0, 364.0, {0.05f, 1.0f, 0.0f}},
        // Looking up: the side step is target x up as it is, 0.8 long.
        {"3 px right looking up", 515.0, 384.0, {0.04f, 0.0f, 0.0f}, {0.0f, 0.6f, -0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CameraData data = sceneData();
        data.target = c.target;
        // Re-initializing restores the start position and cursor, so the cases do not add up.
        camera.initialize(data);
        camera.moveStraight(c.x, c.y);
        expectNear(camera.getPosition() - sceneData().position, c.move);
        expectNear(transform->getTranslationVectorFromMatrix(), camera.getPosition(), 1e-4f);
        EXPECT_EQ(camera.cameraData.lastX, static_cast<float>(c.x));
        EXPECT_EQ(camera.cameraData.lastY, static_cast<float>(c.y));
        EXPECT_EQ(lastArgs, nullptr);
    }
    // One position event per case; initialize adds none.
    EXPECT_EQ(positionEvents, 5);
}

TEST_F(CameraFixture, WheelMovesAlongTheViewAndReportsThePosition)
{
    // One wheel unit moves 2.2 × step along the target (0,0,-1), taking z from 20 to 17.8; -2
    // units then bring it to 22.2.
    camera.moveToDeep(1.0);
    expectNear(camera.getPosition(), {0.0f, 1.0f, 20.0f - 2.2f});
    camera.moveToDeep(-2.0);
    expectNear(camera.getPosition(), {0.0f, 1.0f, 20.0f - 2.2f + 4.4f});
    ASSERT_NE(lastArgs, nullptr);
    // The args carry the new position.
    EXPECT_EQ(lastArgs->position[2], camera.getPosition().z);
    EXPECT_EQ(transformEvents, 2);
    EXPECT_EQ(positionEvents, 2);

    camera.cameraData.step = 0.5f;
    // With step 0.5, two units move 2 × 2.2 × 0.5 = 2.2, back to z = 20.
    camera.moveToDeep(2.0);
    expectNear(camera.getPosition(), {0.0f, 1.0f, 20.0f});
    expectNear(transform->getTranslationVectorFromMatrix(), {0.0f, 1.0f, 20.0f}, 1e-4f);
}

}  // namespace
