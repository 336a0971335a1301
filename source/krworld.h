#pragma once

#include "krevents.h"

class KRWindow;

// Stands between the window and the game: the window forwards every input
// event to the world's event of the same kind, and once per frame asks the
// world to draw. For now the world only holds its events and its size; the
// scene that receives input and draws comes later.
class KRWorld {
public:
    KRWorld(int width, int height, float glslVersion);
    virtual ~KRWorld() = default;
    KRWorld(const KRWorld&) = delete;
    KRWorld& operator=(const KRWorld&) = delete;

    // The window that owns the world; set by the window once it made the world.
    KRWindow* window = nullptr;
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

    // The window size used to turn cursor positions into picking points.
    virtual void setCartesianLengths(int width, int height);
    // One frame at `time` seconds since GLFW started.
    virtual void drawRequest(double time);
    // Hands the window on to the scene.
    virtual void saveWindow();

private:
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
};
