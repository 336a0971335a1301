#pragma once

#include "krevents.h"

#include <memory>

class KRScene;
class KRWindow;

// Stands between the window and the game: the window forwards every input
// event to the world's event of the same kind; the world's handlers pass keys
// to the scene, pick the components of the shown screens with the left
// button and the cursor, drive the camera with the right and middle buttons
// and the wheel, and end the scene when the window closes. Once per frame the
// world hands the frame time to the camera and asks the scene to draw.
class KRWorld {
public:
    // Builds the one scene (needs a current GL context), then the events.
    KRWorld(int width, int height, float glslVersion);
    // The same with a scene made by the caller instead of the game's own.
    KRWorld(int width, int height, float glslVersion, std::unique_ptr<KRScene> scene);
    virtual ~KRWorld();
    KRWorld(const KRWorld&) = delete;
    KRWorld& operator=(const KRWorld&) = delete;

    // The window that owns the world; set by the window once it made the world.
    KRWindow* window = nullptr;
    // Receives input and draws.
    std::unique_ptr<KRScene> activeScene;
    // The window size used to turn cursor positions into picking points.
    int width = 0;
    int height = 0;
    float glslVersion = 0.0f;

    // Made in this order; onCreate and onResize are never raised.
    KREvent<KRWorld, KRCharEventArgs> onChar;
    KREvent<KRWorld, KRKeyboardEventArgs> onKeyPress;
    KREvent<KRWorld, KRKeyboardEventArgs> onKeyDown;
    KREvent<KRWorld, KRKeyboardEventArgs> onKeyUp;
    KREvent<KRWorld, KRMouseEventArgs> onMouseButtonPress;
    KREvent<KRWorld, KRMouseEventArgs> onMouseButtonRelease;
    KREvent<KRWorld, KRCursorEventArgs> onCursorMove;
    KREvent<KRWorld, KRScrollEventArgs> onScroll;
    KREvent<KRWorld, KREventArgs> onCreate;
    KREvent<KRWorld, KRWindowEventArgs> onResize;
    KREvent<KRWorld, KREventArgs> onQuit;

    virtual void setCartesianLengths(int width, int height);
    // Replaces the scene; the old one is released.
    virtual void setActiveScene(std::unique_ptr<KRScene> scene);
    // One frame at `time` seconds since GLFW started.
    virtual void drawRequest(double time);
    // Hands the window on to the scene.
    virtual void saveWindow();

private:
    void _initializeScene();
    void _initializeEvents();

    void _charAdd(KRWorld* sender, KRCharEventArgs* args);
    void _keyPress(KRWorld* sender, KRKeyboardEventArgs* args);
    void _keyDown(KRWorld* sender, KRKeyboardEventArgs* args);
    void _keyUp(KRWorld* sender, KRKeyboardEventArgs* args);
    void _mouseButtonPress(KRWorld* sender, KRMouseEventArgs* args);
    void _mouseButtonRelease(KRWorld* sender, KRMouseEventArgs* args);
    void _cursorPositionChange(KRWorld* sender, KRCursorEventArgs* args);
    void _scroll(KRWorld* sender, KRScrollEventArgs* args);
    void _quit(KRWorld* sender, KREventArgs* args);

    // The scene's destroy has run; a second close request does not repeat it.
    bool destroyed_ = false;
};
