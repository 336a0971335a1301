#include "krapplication.h"

#include "krwindow.h"
#include "krworld.h"

#include <cmath>
#include <limits>

KRWindow* krWindow = nullptr;

namespace krapplication {

std::unique_ptr<KREventArgs> _ea;
std::unique_ptr<KRWindowEventArgs> _wea;
std::unique_ptr<KRCharEventArgs> _chea;
std::unique_ptr<KRKeyboardEventArgs> _kea;
std::unique_ptr<KRMouseEventArgs> _mea;
std::unique_ptr<KRCursorEventArgs> _cea;
std::unique_ptr<KRScrollEventArgs> _sea;
KRCursorSeen _cursorSeen;

void _windowCloseCallback(GLFWwindow*)
{
    krWindow->onQuit(krWindow, _ea.get());
}

void _windowSizeCallback(GLFWwindow*, int width, int height)
{
    _cursorSeen.known = false;
    _wea->width = width;
    _wea->height = height;
    krWindow->onResize(krWindow, _wea.get());
}

void _keyCallback(GLFWwindow*, int key, int scancode, int action, int mods)
{
    _kea->key = key;
    _kea->scancode = scancode;
    _kea->action = action;
    _kea->mods = mods;
    // Every action arrives as a key press; the window's handler splits them.
    krWindow->onKeyPress(krWindow, _kea.get());
}

void _charCallback(GLFWwindow*, unsigned int codePoint)
{
    _chea->codePoint = codePoint;
    krWindow->onChar(krWindow, _chea.get());
}

void _mouseButtonCallback(GLFWwindow* window, int button, int action, int mods)
{
    // GLFW gives no position with a button. Asking for it gives where the
    // pointer is now, not where it was pressed: only when no move came yet.
    double x = _cursorSeen.x;
    double y = _cursorSeen.y;
    if (!_cursorSeen.known) {
        x = std::numeric_limits<double>::quiet_NaN();
        y = std::numeric_limits<double>::quiet_NaN();
        glfwGetCursorPos(window, &x, &y);
    }
    _mea->x = krCursorCoordinate(x);
    _mea->y = krCursorCoordinate(y);
    _mea->button = button;
    _mea->action = action;
    _mea->mods = mods;
    if (action == GLFW_PRESS) {
        krWindow->onMouseButtonPress(krWindow, _mea.get());
    } else if (action == GLFW_RELEASE) {
        krWindow->onMouseButtonRelease(krWindow, _mea.get());
    }
}

void _cursorPositionCallback(GLFWwindow*, double x, double y)
{
    _cursorSeen = {true, x, y};
    _cea->x = krCursorCoordinate(x);
    _cea->y = krCursorCoordinate(y);
    krWindow->onCursorMove(krWindow, _cea.get());
}

void _scrollCallback(GLFWwindow*, double xOffset, double yOffset)
{
    _sea->xOffset = xOffset;
    _sea->yOffset = yOffset;
    krWindow->onScroll(krWindow, _sea.get());
}

} // namespace krapplication

int krCursorCoordinate(double value)
{
    // Converting NaN or an out-of-range double to int is undefined; a cursor
    // position GLFW could not give counts as 0.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::fmin(std::fmax(value, lowest), highest)));
}

KRApplication::KRApplication(KRWindow& window)
{
    krWindow = &window;
    _initialization();
}

KRApplication::~KRApplication()
{
    krWindow = nullptr;
}

void KRApplication::_initialization()
{
    using namespace krapplication;
    _ea = std::make_unique<KREventArgs>();
    _wea = std::make_unique<KRWindowEventArgs>();
    _chea = std::make_unique<KRCharEventArgs>();
    _kea = std::make_unique<KRKeyboardEventArgs>();
    _mea = std::make_unique<KRMouseEventArgs>();
    _cea = std::make_unique<KRCursorEventArgs>();
    _sea = std::make_unique<KRScrollEventArgs>();
    _cursorSeen = {};
}

void KRApplication::_bindGLFWCallbacks()
{
    krWindow->setWindowCloseCallback();
    krWindow->setWindowSizeCallback();
    krWindow->setKeyCallback();
    krWindow->setCharCallback();
    krWindow->setMouseButtonCallback();
    krWindow->setCursorPosCallback();
    krWindow->setScrollCallback();
}

void KRApplication::start()
{
    krWindow->create();
    _bindGLFWCallbacks();
    krWindow->restoreWindowDecor();
    while (!krWindow->windowShouldClose()) {
        krWindow->pollEvents();
        krWindow->clear();
        if (KRWorld* world = krWindow->getWorld()) {
            world->drawRequest(krWindow->getTime());
        }
        krWindow->swapBuffers();
    }
}

void KRApplication::stop()
{
    krWindow->close();
}
