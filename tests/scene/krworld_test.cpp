#include "krworld.h"

#include "krcamera.h"
#include "krscene.h"
#include "krtestcamera.h"
#include "krwidget3d.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

// The world's input road against stand-in screens and components: which
// components are tested, pressed, released and hovered, in which order, and
// what reaches the scene and the camera. Needs no GL.

namespace {

using Log = std::vector<std::string>;

// A component whose hit tests answer from `under` (is the cursor over it)
// and, like the real ones, set the flag and raise the event on a hit.
class StandIn : public KRMaterialObject {
public:
    StandIn(const std::string& name, Log& log, bool isPickable, bool isUnder)
        : KRMaterialObject(name), under(isUnder), log_(log)
    {
        pickable = isPickable;
        color = glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
        onMouseButtonPress += [this](KRMaterialObject*, KRMouseEventArgs*) { log_.push_back("press " + this->name); };
        onMouseButtonRelease += [this](KRMaterialObject* sender, KRMouseEventArgs*) {
            EXPECT_EQ(sender, this);
            log_.push_back("release " + this->name);
        };
        onCursorMove += [this](KRMaterialObject*, KRCursorEventArgs*) { log_.push_back("hover " + this->name); };
    }

    bool findIntersectsWithAABB(const glm::vec4& point, KRMouseEventArgs* args) override
    {
        lastPoint = point;
        log_.push_back("test " + name);
        if (!under) {
            return false;
        }
        hit = true;
        onMouseButtonPress(this, args);
        return true;
    }

    bool findIntersectsWithAABBMouseMove(const glm::vec4& point, KRCursorEventArgs* args) override
    {
        lastPoint = point;
        if (!under) {
            return false;
        }
        hoverHit = true;
        onCursorMove(this, args);
        return true;
    }

    bool under;
    glm::vec4 lastPoint{-9.0f};

private:
    Log& log_;
};

class StandInScreen : public KRWidget3D {
public:
    StandInScreen(KRScene& scene, Log& log)
        : KRWidget3D(&scene, scene.rootTransform, scene.cameraTransform, *scene.camera), log_(log)
    {
    }
    void updateChildren(const std::shared_ptr<KRTransform>& transform) override
    {
        for (const auto& c : components) {
            if (c->transform == transform) {
                log_.push_back("update " + c->name);
                return;
            }
        }
        log_.push_back("update ?");
    }

private:
    Log& log_;
};

// A scene with a camera, two transforms and the screens a test adds; the
// operations the world calls are logged.
class StandInScene : public KRScene {
public:
    explicit StandInScene(Log& log) : KRScene(Unbuilt{}, 800, 600, 3.3f), log_(log)
    {
        camera = std::make_unique<Camera>(krTestCameraData(800, glm::vec3(0.0f, 1.0f, 20.0f)));
        rootTransform = createTransform();
        cameraTransform = createTransform();
        camera->setTransform(cameraTransform);
    }
    void handlerKeyPress(KRKeyboardEventArgs* args) override { log_.push_back("keyPress " + std::to_string(args->key)); }
    void handlerKeyDown(KRKeyboardEventArgs* args) override { log_.push_back("keyDown " + std::to_string(args->key)); }
    void destroy() override { log_.push_back("destroy"); }
    void renderScene() override { log_.push_back("render at " + std::to_string(camera->time)); }

    std::shared_ptr<StandInScreen> addScreen(bool shown)
    {
        auto screen = std::make_shared<StandInScreen>(*this, log_);
        screen->onScreen = shown;
        widgets.push_back(screen);
        return screen;
    }

private:
    Log& log_;
};

class WorldTest : public ::testing::Test {
protected:
    WorldTest()
    {
        auto owned = std::make_unique<StandInScene>(log);
        scene = owned.get();
        world = std::make_unique<KRWorld>(800, 600, 3.3f, std::move(owned));
    }

    std::shared_ptr<StandIn> add(StandInScreen& screen, const std::string& name, bool pickable, bool under)
    {
        auto c = std::make_shared<StandIn>(name, log, pickable, under);
        screen.showComponent(c);
        return c;
    }

    void press(int button, int x = 400, int y = 300)
    {
        mouse.button = button;
        mouse.x = x;
        mouse.y = y;
        world->onMouseButtonPress(world.get(), &mouse);
    }
    void release(int button)
    {
        mouse.button = button;
        world->onMouseButtonRelease(world.get(), &mouse);
    }
    void move(int x, int y)
    {
        cursor.x = x;
        cursor.y = y;
        world->onCursorMove(world.get(), &cursor);
    }

    Log log;
    StandInScene* scene = nullptr;
    std::unique_ptr<KRWorld> world;
    KRMouseEventArgs mouse;
    KRCursorEventArgs cursor;
};

TEST_F(WorldTest, LeftPressTestsShownScreensInOrderAndStopsAfterTheFirstWithAHit)
{
    auto hidden = scene->addScreen(false);
    add(*hidden, "H", true, true);
    auto first = scene->addScreen(true);
    add(*first, "A", true, true);
    add(*first, "N", false, true);  // not pickable: never tested
    add(*first, "M", true, false);  // tested, missed
    add(*first, "C", true, true);
    auto second = scene->addScreen(true);
    add(*second, "D", true, true);

    press(0);
    EXPECT_EQ(log, (Log{"test A", "press A", "update A", "test M", "test C", "press C", "update C"}));
}

TEST_F(WorldTest, LeftPressGoesOnToTheNextShownScreenWhileNothingIsHit)
{
    auto first = scene->addScreen(true);
    add(*first, "A", true, false);
    auto second = scene->addScreen(true);
    auto d = add(*second, "D", true, true);

    press(0, 0, 0);
    EXPECT_EQ(log, (Log{"test A", "test D", "press D", "update D"}));
    // The top-left pixel is the point (-1, 1) in device coordinates; z and w 0.
    EXPECT_EQ(d->lastPoint, glm::vec4(-1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(scene->camera->rotating);
    EXPECT_FALSE(scene->camera->panning);
}

TEST_F(WorldTest, LeftPressWithNoScreenShownChangesNothing)
{
    auto screen = scene->addScreen(false);
    auto a = add(*screen, "A", true, true);
    press(0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(a->hit);
}

TEST_F(WorldTest, RightAndMiddlePressesStartTheCameraAndNeverPick)
{
    struct Case {
        int button;
        bool rotating;
        bool panning;
    };
    for (const Case c : {Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.button);
        scene->camera->rotating = false;
        scene->camera->panning = false;
        log.clear();
        auto screen = scene->addScreen(true);
        add(*screen, "A", true, true);
        press(c.button, 123, 45);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(scene->camera->rotating, c.rotating);
        EXPECT_EQ(scene->camera->panning, c.panning);
        EXPECT_EQ(scene->camera->cameraData.lastX, 123.0f);
        EXPECT_EQ(scene->camera->cameraData.lastY, 45.0f);
    }
}

TEST_F(WorldTest, ReleaseOfAnyButtonCompletesAPressOnTheShownScreens)
{
    auto shown = scene->addScreen(true);
    auto a = add(*shown, "A", true, true);
    add(*shown, "B", true, false);
    auto hidden = scene->addScreen(false);
    auto h = add(*hidden, "H", true, true);
    h->hit = true;  // pressed, then its screen went away

    press(0);
    press(1);
    log.clear();
    release(1);  // the right button's release runs A's action
    EXPECT_EQ(log, (Log{"release A", "update A"}));
    EXPECT_FALSE(a->hit);
    EXPECT_TRUE(h->hit);
    EXPECT_FALSE(scene->camera->rotating);

    log.clear();
    release(0);  // nothing is pressed any more
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldTest, ReleaseWithoutAHitStillEndsTheCameraMove)
{
    scene->addScreen(true);
    press(2);
    press(1);
    release(2);
    EXPECT_FALSE(scene->camera->panning);
    EXPECT_TRUE(scene->camera->rotating);
    release(1);
    EXPECT_FALSE(scene->camera->rotating);
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldTest, CursorMoveResetsEveryComponentThenHoverTestsThePickableOnes)
{
    auto hidden = scene->addScreen(false);
    auto h = add(*hidden, "H", true, true);
    auto shown = scene->addScreen(true);
    auto a = add(*shown, "A", true, true);
    auto n = add(*shown, "N", false, true);
    auto m = add(*shown, "M", true, false);
    for (const auto& c : {h, a, n, m}) {
        c->hoverHit = true;
        c->currentColor = glm::vec4(9.0f);
    }

    move(800, 600);
    // Every screen, shown or not; the hover handler then sets the hover colour.
    EXPECT_EQ(log, (Log{"hover H", "hover A"}));
    EXPECT_TRUE(h->hoverHit);
    EXPECT_EQ(h->currentColor, h->hoverColor);
    EXPECT_EQ(a->currentColor, a->hoverColor);
    EXPECT_FALSE(n->hoverHit);
    EXPECT_EQ(n->currentColor, n->color);
    EXPECT_FALSE(m->hoverHit);
    EXPECT_EQ(m->currentColor, m->color);
    EXPECT_EQ(a->lastPoint, glm::vec4(1.0f, -1.0f, 0.0f, 0.0f));
}

TEST_F(WorldTest, CursorMoveTurnsWhileRotatingAndDragsWhilePanning)
{
    Camera& camera = *scene->camera;
    const float yaw = camera.yaw;
    const glm::vec3 position = camera.cameraData.position;

    move(500, 300);  // no button held: the camera stays
    EXPECT_EQ(camera.yaw, yaw);
    EXPECT_EQ(camera.cameraData.position, position);

    press(1, 400, 300);
    move(500, 300);
    EXPECT_FLOAT_EQ(camera.yaw, yaw + 100.0f * camera.sensitivity);
    EXPECT_EQ(camera.cameraData.position, position);
    release(1);

    press(2, 400, 300);
    move(400, 200);
    EXPECT_FLOAT_EQ(camera.cameraData.position.y, position.y + 100.0f * camera.speed);
}

TEST_F(WorldTest, WheelMovesAlongTheViewByItsVerticalOffset)
{
    Camera& camera = *scene->camera;
    const glm::vec3 start = camera.cameraData.position;
    const glm::vec3 view = camera.cameraData.target;
    int cameraEvents = 0;
    camera.onPositionChange += [&cameraEvents](Camera*, KRCameraPositionEventArgs*) { ++cameraEvents; };

    KRScrollEventArgs scroll;
    scroll.xOffset = 3.0;
    scroll.yOffset = 0.0;
    world->onScroll(world.get(), &scroll);
    EXPECT_EQ(camera.cameraData.position, start);
    EXPECT_EQ(cameraEvents, 1);

    scroll.yOffset = 1.0;
    world->onScroll(world.get(), &scroll);
    const glm::vec3 moved = camera.cameraData.position - start;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(moved[i], view[i] * camera.cameraData.step * 2.2f);
    }
}

TEST_F(WorldTest, KeysGoToTheSceneAndCharactersStopAtTheWorld)
{
    KRKeyboardEventArgs key;
    key.key = 87;
    world->onKeyPress(world.get(), &key);
    world->onKeyDown(world.get(), &key);
    world->onKeyUp(world.get(), &key);
    KRCharEventArgs character;
    character.codePoint = 'w';
    world->onChar(world.get(), &character);
    EXPECT_EQ(log, (Log{"keyPress 87", "keyDown 87"}));
}

TEST_F(WorldTest, ClosingDestroysTheSceneOnce)
{
    KREventArgs args;
    world->onQuit(world.get(), &args);
    world->onQuit(world.get(), &args);
    EXPECT_EQ(log, (Log{"destroy"}));
}

TEST_F(WorldTest, DrawRequestSetsTheCameraTimeThenRendersAndSaveWindowHandsTheWindowOn)
{
    world->drawRequest(2.5);
    EXPECT_EQ(log, (Log{"render at " + std::to_string(2.5)}));
    EXPECT_EQ(scene->camera->time, 2.5);

    auto* window = reinterpret_cast<KRWindow*>(&log);  // only compared, never used
    world->window = window;
    world->saveWindow();
    EXPECT_EQ(scene->window, window);
}

} // namespace
