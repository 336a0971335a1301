#include "krworld.h"

KRWorld::KRWorld(int width, int height, float glslVersion)
{
    setCartesianLengths(width, height);
    this->glslVersion = glslVersion;
    _initializeEvents();
}

void KRWorld::_initializeEvents()
{
    onChar.addEventHandler([this](KRWorld* s, KRCharEventArgs* a) { _charAdd(s, a); });
    onKeyPress.addEventHandler([this](KRWorld* s, KRKeyboardEventArgs* a) { _keyPress(s, a); });
    onKeyDown.addEventHandler([this](KRWorld* s, KRKeyboardEventArgs* a) { _keyDown(s, a); });
    onKeyUp.addEventHandler([this](KRWorld* s, KRKeyboardEventArgs* a) { _keyUp(s, a); });
    onMouseButtonPress.addEventHandler(
        [this](KRWorld* s, KRMouseEventArgs* a) { _mouseButtonPress(s, a); });
    onMouseButtonRelease.addEventHandler(
        [this](KRWorld* s, KRMouseEventArgs* a) { _mouseButtonRelease(s, a); });
    onCursorMove.addEventHandler(
        [this](KRWorld* s, KRCursorEventArgs* a) { _cursorPositionChange(s, a); });
    onScroll.addEventHandler([this](KRWorld* s, KRScrollEventArgs* a) { _scroll(s, a); });
    onQuit.addEventHandler([this](KRWorld* s, KREventArgs* a) { _quit(s, a); });
}

void KRWorld::setCartesianLengths(int width, int height)
{
    this->width = width;
    this->height = height;
}

void KRWorld::drawRequest(double)
{
    // Nothing to draw until there is a scene: the frame stays cleared.
}

void KRWorld::saveWindow()
{
    // No scene yet to hand the window to.
}

// Input goes no further than the world until there is a scene.
void KRWorld::_charAdd(KRWorld*, KRCharEventArgs*) {}
void KRWorld::_keyPress(KRWorld*, KRKeyboardEventArgs*) {}
void KRWorld::_keyDown(KRWorld*, KRKeyboardEventArgs*) {}
void KRWorld::_keyUp(KRWorld*, KRKeyboardEventArgs*) {}
void KRWorld::_mouseButtonPress(KRWorld*, KRMouseEventArgs*) {}
void KRWorld::_mouseButtonRelease(KRWorld*, KRMouseEventArgs*) {}
void KRWorld::_cursorPositionChange(KRWorld*, KRCursorEventArgs*) {}
void KRWorld::_scroll(KRWorld*, KRScrollEventArgs*) {}
void KRWorld::_quit(KRWorld*, KREventArgs*) {}
