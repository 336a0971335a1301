#pragma once

#include "krevents.h"
#include "krglfw.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

class KRFont3DPreload;
class KRImagePreload;
class KRWorld;

// The shading-language version as a number, read like C's atof: "4.60 NVIDIA"
// gives 4.6, "1.40" 1.4, text without a leading number (or none) 0.
float krParseGLSLVersion(const char* text);

// Where a window of width x height goes to be centred on a video mode
// (integer halves, truncated toward zero).
struct KRWindowPosition {
    int x;
    int y;
};
KRWindowPosition krCentredPosition(int modeWidth, int modeHeight, int width, int height);

// The window icon: 32 x 32 pixels.
constexpr int krIconSize = 32;
constexpr size_t krIconBytes = krIconSize * krIconSize * 4;
// The icon file's header length: pixel data starts at this byte.
constexpr size_t krIconHeaderBytes = 138;

// Turns the bytes of an icon file (32-bit B, G, R, A pixels from byte 138 to
// the end) into the RGBA buffer GLFW takes: walking the file backwards from
// its last pixel, so the bottom-up picture reaches GLFW top row first, each
// row from right to left. Returns an empty buffer when the file is too short
// to hold the 1024 pixels.
std::vector<unsigned char> krIconPixels(const std::vector<unsigned char>& file);

struct KRGLFWWindowDeleter {
    void operator()(GLFWwindow* window) const;
};

// The program's one GLFW window and its OpenGL context, with the window
// events that the input callbacks raise. The constructor binds OpenGL and
// GLFW and starts GLFW.
class KRWindow {
public:
    KRWindow();
    virtual ~KRWindow();
    KRWindow(const KRWindow&) = delete;
    KRWindow& operator=(const KRWindow&) = delete;

    int width = 1024;
    int height = 768;
    std::string title = "Zircon Word";
    float glslVersion = std::numeric_limits<float>::quiet_NaN();
    // Vertical sync; only the game's settings read and toggle it.
    bool vsync = false;
    std::unique_ptr<GLFWwindow, KRGLFWWindowDeleter> glfwWindow;
    // Passed with onCreate; nothing sets it.
    KREventArgs* eventArgs = nullptr;

    // Made in this order. Nothing raises onKeyDown and onKeyUp: key presses,
    // repeats and releases all arrive as onKeyPress.
    KREvent<KRWindow, KRCharEventArgs> onChar;
    KREvent<KRWindow, KRKeyboardEventArgs> onKeyPress;
    KREvent<KRWindow, KRKeyboardEventArgs> onKeyDown;
    KREvent<KRWindow, KRKeyboardEventArgs> onKeyUp;
    KREvent<KRWindow, KRMouseEventArgs> onMouseButtonPress;
    KREvent<KRWindow, KRMouseEventArgs> onMouseButtonRelease;
    KREvent<KRWindow, KRCursorEventArgs> onCursorMove;
    KREvent<KRWindow, KRScrollEventArgs> onScroll;
    KREvent<KRWindow, KREventArgs> onCreate;
    KREvent<KRWindow, KRWindowEventArgs> onResize;
    KREvent<KRWindow, KREventArgs> onQuit;

    // Opens the undecorated 512 x 256 start-up window, binds the remaining
    // libraries, reads the shading-language version and draws the splash.
    virtual void create();
    // Turns the start-up window into the centred, decorated game window with
    // its icon.
    virtual void restoreWindowDecor();
    virtual void hide();
    virtual void show();
    // Asks the window to close.
    virtual void close();
    virtual float getWindowWidth();
    virtual float getWindowHeight();
    virtual void swapBuffers();
    // Seconds since GLFW started.
    virtual double getTime();
    virtual bool windowShouldClose();
    // Clears colour (to white), depth and stencil.
    virtual void clear();
    virtual void setViewport(int width, int height);
    virtual void waitEvents();
    virtual void pollEvents();
    // The world; a plain window has none.
    virtual KRWorld* getWorld();

    // Register the application's input callbacks for this window.
    void setWindowCloseCallback();
    void setWindowSizeCallback();
    void setKeyCallback();
    void setCharCallback();
    void setMouseButtonCallback();
    void setCursorPosCallback();
    void setScrollCallback();

    // Draws the splash image once into the start-up window.
    void drawSplashScreen();

protected:
    void _initializeGL();
    void _makeContext();
    void _getGLInfo();
    void _loadIcon();
    void _centre(int windowWidth, int windowHeight);

    // The splash image and the sky faces, decoded on a worker while the
    // splash and the scene are made; dropped once the scene is built.
    std::unique_ptr<KRImagePreload> imagePreload;
    // The game's 3D font, made on a worker while the splash is drawn.
    std::unique_ptr<KRFont3DPreload> fontPreload;
};

// The game's window: makes and keeps the world and forwards every window
// event to the world's event of the same kind.
class KRGLWindow : public KRWindow {
public:
    explicit KRGLWindow(const std::string& title);
    ~KRGLWindow() override;

    std::unique_ptr<KRWorld> world;

    void create() override;
    KRWorld* getWorld() override;

private:
    void _initializeWorld();

    void _windowCreate(KRWindow* sender, KREventArgs* args);
    void _windowResize(KRWindow* sender, KRWindowEventArgs* args);
    void _charAdd(KRWindow* sender, KRCharEventArgs* args);
    void _keyPress(KRWindow* sender, KRKeyboardEventArgs* args);
    void _mouseButtonPress(KRWindow* sender, KRMouseEventArgs* args);
    void _mouseButtonRelease(KRWindow* sender, KRMouseEventArgs* args);
    void _cursorPositionChange(KRWindow* sender, KRCursorEventArgs* args);
    void _scrollWindow(KRWindow* sender, KRScrollEventArgs* args);
    void _quit(KRWindow* sender, KREventArgs* args);
};
