#include "krapplication.h"

#include "krerror.h"
#include "krgamefarm.h"
#include "krgl.h"
#include "krinfoblockwidget3d.h"
#include "krmainmenuwidget3d.h"
#include "krplaydriver.h"
#include "krscene.h"
#include "krwindow.h"
#include "krworld.h"
#include "krxclient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace krapplication;

namespace {

// Stands in for glfwGetCursorPos: the mouse-button callback asks it for the
// position, which a real X server only gives in whole pixels.
struct FakeCursor {
    static inline double x = 0.0;
    static inline double y = 0.0;
    static inline bool answers = true;
    static inline GLFWwindow* askedFor = nullptr;
    static void position(GLFWwindow* window, double* px, double* py)
    {
        askedFor = window;
        if (answers) {
            *px = x;
            *py = y;
        }
    }

    FakeCursor() { kr_glfwGetCursorPos = &FakeCursor::position; }
    ~FakeCursor() { kr_glfwGetCursorPos = saved_; }

private:
    kr_glfwGetCursorPos_t saved_ = kr_glfwGetCursorPos;
};

// The program's window and application in a temporary copy of the game's
// folder, the window created; every window and world event is traced.
class InputRoad : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(farm_.path());
        window_ = std::make_unique<KRGLWindow>("Zircon Word Demo");
        application_ = std::make_unique<KRApplication>(*window_);
        window_->create();
        world_ = window_->getWorld();
        ASSERT_NE(world_, nullptr);
        trace(window_.get(), "window.");
        trace(world_, "world.");
    }
    void TearDown() override
    {
        application_.reset();
        window_.reset();
        fs::current_path(previous_);
    }

    // Appends a tracing handler to every event of `owner` (a window or the
    // world); each entry names the event and the argument values it saw.
    template <class Owner>
    void trace(Owner* owner, const std::string& prefix)
    {
        auto add = [&](auto& event, const char* name, auto describe) {
            using Event = std::remove_reference_t<decltype(event)>;
            event += typename Event::Handler([this, owner, prefix, name, describe](
                                                 typename Event::Sender* sender, typename Event::Args* args) {
                EXPECT_EQ(sender, owner) << name;
                std::ostringstream entry;
                entry << prefix << name;
                if (args != nullptr) {
                    describe(entry, *args);
                }
                log_.push_back(entry.str());
            });
        };
        auto none = [](std::ostream&, const KREventArgs&) {};
        auto key = [](std::ostream& o, const KRKeyboardEventArgs& a) {
            o << " " << a.key << "/" << a.scancode << "/" << a.action << "/" << a.mods;
        };
        auto mouse = [](std::ostream& o, const KRMouseEventArgs& a) {
            o << " (" << a.x << "," << a.y << ") b" << a.button << " a" << a.action << " m" << a.mods;
        };
        auto cursor = [](std::ostream& o, const KRCursorEventArgs& a) { o << " (" << a.x << "," << a.y << ")"; };
        auto scroll = [](std::ostream& o, const KRScrollEventArgs& a) { o << " " << a.xOffset << "," << a.yOffset; };
        auto size = [](std::ostream& o, const KRWindowEventArgs& a) { o << " " << a.width << "x" << a.height; };
        auto character = [](std::ostream& o, const KRCharEventArgs& a) { o << " U+" << std::hex << a.codePoint; };
        add(owner->onCreate, "create", none);
        add(owner->onQuit, "quit", none);
        add(owner->onChar, "char", character);
        add(owner->onKeyPress, "keyPress", key);
        add(owner->onKeyDown, "keyDown", key);
        add(owner->onKeyUp, "keyUp", key);
        add(owner->onMouseButtonPress, "mousePress", mouse);
        add(owner->onMouseButtonRelease, "mouseRelease", mouse);
        add(owner->onCursorMove, "cursor", cursor);
        add(owner->onScroll, "scroll", scroll);
        add(owner->onResize, "resize", size);
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(log_);
        return taken;
    }

    using Log = std::vector<std::string>;
    KRGameFarm farm_;
    fs::path previous_;
    std::unique_ptr<KRGLWindow> window_;
    std::unique_ptr<KRApplication> application_;
    KRWorld* world_ = nullptr;
    Log log_;
};

TEST_F(InputRoad, KeyPressRepeatAndReleaseReachTheWorldSplitByAction)
{
    // The window's own handler, appended first, raises the world's events
    // before the traced handler of the window's event runs.
    _keyCallback(window_->glfwWindow.get(), GLFW_KEY_W, 25, GLFW_PRESS, GLFW_MOD_SHIFT);
    EXPECT_EQ(take(), (Log{"world.keyPress 87/25/1/1", "world.keyDown 87/25/1/1", "window.keyPress 87/25/1/1"}));
    _keyCallback(window_->glfwWindow.get(), GLFW_KEY_W, 25, GLFW_REPEAT, 0);
    EXPECT_EQ(take(), (Log{"world.keyPress 87/25/2/0", "window.keyPress 87/25/2/0"}));
    _keyCallback(window_->glfwWindow.get(), GLFW_KEY_W, 25, GLFW_RELEASE, 0);
    EXPECT_EQ(take(), (Log{"world.keyPress 87/25/0/0", "world.keyUp 87/25/0/0", "window.keyPress 87/25/0/0"}));
}

TEST_F(InputRoad, EveryHandlerGetsTheOneSharedArgumentObject)
{
    std::vector<const void*> seen;
    window_->onKeyPress += [&](KRWindow*, KRKeyboardEventArgs* a) { seen.push_back(a); };
    world_->onKeyDown += [&](KRWorld*, KRKeyboardEventArgs* a) { seen.push_back(a); };
    world_->onQuit += [&](KRWorld*, KREventArgs* a) { seen.push_back(a); };
    _keyCallback(nullptr, GLFW_KEY_A, 30, GLFW_PRESS, 0);
    _keyCallback(nullptr, GLFW_KEY_D, 32, GLFW_PRESS, 0);
    _windowCloseCallback(nullptr);
    EXPECT_EQ(seen, (std::vector<const void*>{_kea.get(), _kea.get(), _kea.get(), _kea.get(), _ea.get()}));
}

TEST_F(InputRoad, MouseButtonsCarryTheCursorTruncatedTowardZero)
{
    FakeCursor fake;
    const struct {
        double x, y;
        int button, action;
        Log expected;
    } cases[] = {
        {-0.7, 5.9, 0, GLFW_PRESS, {"world.mousePress (0,5) b0 a1 m2", "window.mousePress (0,5) b0 a1 m2"}},
        {-1.5, -2.2, 1, GLFW_RELEASE, {"world.mouseRelease (-1,-2) b1 a0 m2", "window.mouseRelease (-1,-2) b1 a0 m2"}},
        {1023.99, 767.5, 3, GLFW_PRESS, {"world.mousePress (1023,767) b3 a1 m2", "window.mousePress (1023,767) b3 a1 m2"}},
        {1e12, -1e12, 2, GLFW_PRESS,
         {"world.mousePress (2147483647,-2147483648) b2 a1 m2", "window.mousePress (2147483647,-2147483648) b2 a1 m2"}},
        {10.0, 10.0, 0, 7, {}}, // neither press nor release: nothing is raised
    };
    for (const auto& c : cases) {
        FakeCursor::x = c.x;
        FakeCursor::y = c.y;
        _mouseButtonCallback(window_->glfwWindow.get(), c.button, c.action, GLFW_MOD_CONTROL);
        EXPECT_EQ(take(), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(FakeCursor::askedFor, window_->glfwWindow.get());
    }
    // A position GLFW does not give (left as NaN) counts as 0.
    FakeCursor::answers = false;
    _mouseButtonCallback(window_->glfwWindow.get(), 0, GLFW_PRESS, 0);
    FakeCursor::answers = true;
    EXPECT_EQ(take(), (Log{"world.mousePress (0,0) b0 a1 m0", "window.mousePress (0,0) b0 a1 m0"}));
}

// A slow frame reads the queued events late, when the pointer may be far
// from where the player pressed. A button acts where the last cursor event
// before it put the pointer; only when none came yet, or the window changed
// size since, is GLFW asked where the pointer is.
TEST_F(InputRoad, AButtonActsWhereTheLastCursorEventPutThePointer)
{
    FakeCursor fake;
    FakeCursor::x = 1000.0; // where the pointer is by the time the events are read
    FakeCursor::y = 700.0;
    GLFWwindow* glfw = window_->glfwWindow.get();
    KRScene& scene = *world_->activeScene;
    _windowSizeCallback(glfw, 1024, 768);
    for (int frame = 0; frame < 3; ++frame) {
        world_->drawRequest(0.1 * frame);
    }
    ASSERT_TRUE(scene.mainMenu->onScreen);
    take();

    // A click on New: the move onto it, the press and the release.
    const glm::ivec2 onNew = krPixelOf(*scene.mainMenu->buttonNew, 1024, 768);
    FakeCursor::askedFor = nullptr;
    _cursorPositionCallback(glfw, onNew.x + 0.5, onNew.y + 0.5);
    _mouseButtonCallback(glfw, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    _mouseButtonCallback(glfw, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    const std::string at = "(" + std::to_string(onNew.x) + "," + std::to_string(onNew.y) + ")";
    const Log log = take();
    EXPECT_THAT(log, testing::Contains("world.mousePress " + at + " b0 a1 m0"));
    EXPECT_THAT(log, testing::Contains("world.mouseRelease " + at + " b0 a0 m0"));
    EXPECT_EQ(FakeCursor::askedFor, nullptr) << "GLFW was asked for the pointer";
    EXPECT_TRUE(scene.keyHelp->onScreen) << "the click on New was not picked";
    EXPECT_FALSE(scene.mainMenu->onScreen);

    // A right drag from 512 to 660: it starts at the first move's place and
    // turns the view by the moves that follow.
    Camera& camera = *scene.camera;
    const float yaw = camera.yaw;
    _cursorPositionCallback(glfw, 512.0, 384.0);
    _mouseButtonCallback(glfw, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    EXPECT_TRUE(camera.rotating);
    EXPECT_EQ(camera.cameraData.lastX, 512.0f);
    EXPECT_EQ(camera.cameraData.lastY, 384.0f);
    for (double x : {540.0, 580.0, 620.0, 660.0}) {
        _cursorPositionCallback(glfw, x, 384.0);
    }
    _mouseButtonCallback(glfw, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
    EXPECT_FALSE(camera.rotating);
    EXPECT_GT(std::abs(camera.yaw - yaw), 0.1f) << "the drag did not turn the view";
    EXPECT_EQ(FakeCursor::askedFor, nullptr);

    // A change of size can move the window under a still pointer: the next
    // button asks GLFW again.
    _windowSizeCallback(glfw, 1024, 768);
    take();
    _mouseButtonCallback(glfw, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS, 0);
    EXPECT_EQ(take(), (Log{"world.mousePress (1000,700) b2 a1 m0", "window.mousePress (1000,700) b2 a1 m0"}));
    EXPECT_EQ(FakeCursor::askedFor, glfw);
}

TEST_F(InputRoad, CursorScrollAndCharacterPassOnTheirValues)
{
    _cursorPositionCallback(nullptr, -0.7, 0.2);
    _cursorPositionCallback(nullptr, -1.5, 2000.9);
    _scrollCallback(nullptr, 0.25, -3.5);
    _charCallback(nullptr, 0x451);
    EXPECT_EQ(take(), (Log{"world.cursor (0,0)", "window.cursor (0,0)", "world.cursor (-1,2000)",
                           "window.cursor (-1,2000)", "world.scroll 0.25,-3.5", "window.scroll 0.25,-3.5",
                           "world.char U+451", "window.char U+451"}));
}

TEST_F(InputRoad, ResizeSetsViewportAndWorldLengthsWithoutRaisingTheWorldsEvent)
{
    _windowSizeCallback(window_->glfwWindow.get(), 800, 600);
    EXPECT_EQ(take(), (Log{"window.resize 800x600"}));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 800, 600}));
    EXPECT_EQ(window_->width, 800);
    EXPECT_EQ(window_->height, 600);
    EXPECT_FLOAT_EQ(window_->getWindowWidth(), 800.0f);
    EXPECT_EQ(world_->width, 800);
    EXPECT_EQ(world_->height, 600);
}

TEST_F(InputRoad, CloseRequestReachesTheWorldsQuitOnce)
{
    _windowCloseCallback(window_->glfwWindow.get());
    EXPECT_EQ(take(), (Log{"world.quit", "window.quit"}));
}

// A fatal error raised by a handler down the road leaves glfwPollEvents (a
// C library) and reaches the caller, as it must to end the program.
TEST_F(InputRoad, FatalErrorInAHandlerLeavesThePoll)
{
    world_->onQuit += [](KRWorld*, KREventArgs*) { throw KRFatalError("Error! raised in a handler"); };
    window_->setWindowCloseCallback();
    KRXClient x;
    std::vector<KRXClient::Window> ours;
    for (int i = 0; i < 250 && ours.empty(); ++i) {
        window_->pollEvents();
        ours = x.windowsOf(getpid());
    }
    ASSERT_EQ(ours.size(), 1u);
    x.sendDeleteRequest(ours[0]);
    std::string message;
    for (int i = 0; i < 250 && message.empty(); ++i) {
        try {
            window_->pollEvents();
        } catch (const KRFatalError& error) {
            message = error.what();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(message, "Error! raised in a handler");
    EXPECT_EQ(take(), (Log{"world.quit"}));
}

// A world that notes each draw request with the time it was given.
class DrawTracingWorld : public KRWorld {
public:
    DrawTracingWorld(int width, int height, float glslVersion, std::vector<std::string>& log)
        : KRWorld(width, height, glslVersion), log_(log)
    {
    }
    void drawRequest(double time) override
    {
        std::ostringstream entry;
        entry << "draw " << time;
        log_.push_back(entry.str());
    }

private:
    std::vector<std::string>& log_;
};

// A window whose loop operations are traced; it plays the user who closes
// the window during the third poll. Its clock reads 1.5 s per pass.
class LoopWindow : public KRGLWindow {
public:
    LoopWindow() : KRGLWindow("Zircon Word Demo") {}
    std::vector<std::string> log;
    int passes = 0;
    bool restoredBeforeLoop = false;
    bool callbacksBound = false;

    void create() override
    {
        KRGLWindow::create();
        world = std::make_unique<DrawTracingWorld>(width, height, glslVersion, log);
        world->window = this;
        log.push_back("create");
        world->onQuit += [this](KRWorld*, KREventArgs*) { log.push_back("world.quit"); };
    }
    double getTime() override { return 1.5 * passes; }
    void close() override
    {
        KRGLWindow::close();
        log.push_back("close");
    }
    void restoreWindowDecor() override
    {
        KRGLWindow::restoreWindowDecor();
        log.push_back("restore");
    }
    bool windowShouldClose() override
    {
        const bool closing = KRGLWindow::windowShouldClose();
        log.push_back(closing ? "test:close" : "test:open");
        return closing;
    }
    void pollEvents() override
    {
        KRGLWindow::pollEvents();
        if (++passes == 1) {
            int w = 0;
            int h = 0;
            glfwGetWindowSize(glfwWindow.get(), &w, &h);
            restoredBeforeLoop = w == 1024 && h == 768;
            // Setting a callback again hands back the one set before.
            GLFWwindow* g = glfwWindow.get();
            callbacksBound = glfwSetWindowCloseCallback(g, _windowCloseCallback) == _windowCloseCallback &&
                             glfwSetWindowSizeCallback(g, _windowSizeCallback) == _windowSizeCallback &&
                             glfwSetKeyCallback(g, _keyCallback) == _keyCallback &&
                             glfwSetCharCallback(g, _charCallback) == _charCallback &&
                             glfwSetMouseButtonCallback(g, _mouseButtonCallback) == _mouseButtonCallback &&
                             glfwSetCursorPosCallback(g, _cursorPositionCallback) == _cursorPositionCallback &&
                             glfwSetScrollCallback(g, _scrollCallback) == _scrollCallback;
        }
        if (passes == 3) {
            // What GLFW does when the user closes the window.
            glfwSetWindowShouldClose(glfwWindow.get(), GLFW_TRUE);
            _windowCloseCallback(glfwWindow.get());
        }
        log.push_back("poll");
    }
    void clear() override
    {
        KRGLWindow::clear();
        log.push_back("clear");
    }
    void swapBuffers() override
    {
        KRGLWindow::swapBuffers();
        log.push_back("swap");
    }
};

TEST(KRApplication, StartRunsTheLoopUntilCloseFinishingThePassInProgress)
{
    KRGameFarm farm;
    const fs::path previous = fs::current_path();
    fs::current_path(farm.path());
    {
        LoopWindow window;
        KRApplication application(window);
        EXPECT_EQ(krWindow, &window);
        application.start();
        application.stop();
        EXPECT_TRUE(window.restoredBeforeLoop);
        EXPECT_TRUE(window.callbacksBound);
        // The splash is swapped in once while the window is created.
        const std::vector<std::string> expected = {
            "swap", "create", "restore",
            "test:open", "poll", "clear", "draw 1.5", "swap",
            "test:open", "poll", "clear", "draw 3", "swap",
            "test:open", "world.quit", "poll", "clear", "draw 4.5", "swap",
            "test:close", "close"};
        EXPECT_EQ(window.log, expected);
    }
    fs::current_path(previous);
}

} // namespace
