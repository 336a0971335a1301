#pragma once

#include "krevents.h"
#include "krgamelogic.h"
#include "krglfw.h"
#include "krlibrary.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

class KRWindow;

// The program's one window, set by KRApplication. The input callbacks reach
// the window only through it.
extern KRWindow* krWindow;

namespace krapplication {

// One argument object of each kind for the whole run, made by KRApplication
// and overwritten by every callback of its kind.
extern std::unique_ptr<KREventArgs> _ea;
extern std::unique_ptr<KRWindowEventArgs> _wea;
extern std::unique_ptr<KRCharEventArgs> _chea;
extern std::unique_ptr<KRKeyboardEventArgs> _kea;
extern std::unique_ptr<KRMouseEventArgs> _mea;
extern std::unique_ptr<KRCursorEventArgs> _cea;
extern std::unique_ptr<KRScrollEventArgs> _sea;

// Where the last cursor event GLFW delivered put the pointer. Button events
// come in order with the moves, so a press or release happened there, even
// when the program reads its events late and the pointer has moved on since.
// Forgotten when the window changes size, as the pointer's place in the window
// may change without a move.
struct KRCursorSeen {
    bool known = false;
    double x = 0.0;
    double y = 0.0;
};
extern KRCursorSeen _cursorSeen;

// GLFW input callbacks: each fills its shared argument object and raises the
// matching event of krWindow with krWindow as the sender.
void _windowCloseCallback(GLFWwindow* window);
void _windowSizeCallback(GLFWwindow* window, int width, int height);
void _keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void _charCallback(GLFWwindow* window, unsigned int codePoint);
void _mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void _cursorPositionCallback(GLFWwindow* window, double x, double y);
void _scrollCallback(GLFWwindow* window, double xOffset, double yOffset);

} // namespace krapplication

// A cursor coordinate in window pixels, truncated toward zero (-0.7 -> 0,
// -1.5 -> -1). Positions beyond int's range are clamped to it.
int krCursorCoordinate(double value);

// Runs the program: start-up, then the main loop until the window is asked
// to close.
class KRApplication {
public:
    explicit KRApplication(KRWindow& window);
    virtual ~KRApplication();
    KRApplication(const KRApplication&) = delete;
    KRApplication& operator=(const KRApplication&) = delete;

    // Creates the window, registers the input callbacks, turns the window into
    // the game window and runs the main loop; returns once the window has been
    // asked to close.
    virtual void start();
    virtual void stop();

private:
    void _initialization();
    void _bindGLFWCallbacks();
};

// The program around a window of type Window made from `args`: start, then
// stop once the loop has ended. A fatal error goes to standard error. Returns
// the exit status (0, or 1 after a fatal error).
template <class Window, class... Args>
int krRunProgram(Args&&... args)
{
    try {
        Window window(std::forward<Args>(args)...);
        KRLibraryWarmUp libraries;
        // The word lists are read while the window and OpenGL are set up;
        // the scene takes them.
        KRWordListPreload wordLists;
        KRApplication application(window);
        application.start();
        application.stop();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
