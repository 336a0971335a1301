#include "krworld.h"

#include "krcamera.h"
#include "krscene.h"
#include "krwidget3d.h"

#include <glm/glm.hpp>

KRWorld::KRWorld(int width, int height, float glslVersion)
    : KRWorld(width, height, glslVersion, nullptr)
{
}

KRWorld::KRWorld(int width, int height, float glslVersion, std::unique_ptr<KRScene> scene)
{
    setCartesianLengths(width, height);
    this->glslVersion = glslVersion;
    activeScene = std::move(scene);
    if (!activeScene) {
        _initializeScene();
    }
    _initializeEvents();
}

KRWorld::~KRWorld() = default;

void KRWorld::_initializeScene()
{
    activeScene = std::make_unique<KRScene>(width, height, glslVersion);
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

void KRWorld::setActiveScene(std::unique_ptr<KRScene> scene)
{
    activeScene = std::move(scene);
    destroyed_ = false;
}

void KRWorld::drawRequest(double time)
{
    activeScene->camera->time = time;
    activeScene->renderScene();
}

void KRWorld::saveWindow()
{
    activeScene->window = window;
}

namespace {

// The cursor as a picking point: x and y in normalised device coordinates;
// the hit tests read only those two.
glm::vec4 pickingPoint(const KRScene& scene, int x, int y, int width, int height)
{
    const glm::vec4 r = scene.getWorldCoords(x, y, static_cast<float>(width), static_cast<float>(height));
    return glm::vec4(r.x, r.y, 0.0f, 0.0f);
}

constexpr int leftButton = 0;
constexpr int rightButton = 1;
constexpr int middleButton = 2;

} // namespace

// Typed characters go no further.
void KRWorld::_charAdd(KRWorld*, KRCharEventArgs*) {}

void KRWorld::_keyPress(KRWorld*, KRKeyboardEventArgs* args)
{
    activeScene->handlerKeyPress(args);
}

void KRWorld::_keyDown(KRWorld*, KRKeyboardEventArgs* args)
{
    activeScene->handlerKeyDown(args);
}

void KRWorld::_keyUp(KRWorld*, KRKeyboardEventArgs*) {}

void KRWorld::_mouseButtonPress(KRWorld*, KRMouseEventArgs* args)
{
    Camera& camera = *activeScene->camera;
    if (args->button == leftButton) {
        const glm::vec4 point = pickingPoint(*activeScene, args->x, args->y, width, height);
        // Copies: a handler may show or hide components or screens meanwhile.
        const auto screens = activeScene->widgets;
        for (const auto& screen : screens) {
            if (!screen->onScreen) {
                continue;
            }
            bool found = false;
            const auto components = screen->components;
            for (const auto& component : components) {
                if (component->pickable && component->findIntersectsWithAABB(point, args)) {
                    screen->updateChildren(component->transform);
                    found = true;
                }
            }
            if (found) {
                break;
            }
        }
    } else if (args->button == rightButton) {
        camera.cameraData.lastX = static_cast<float>(args->x);
        camera.cameraData.lastY = static_cast<float>(args->y);
        camera.rotating = true;
    } else if (args->button == middleButton) {
        camera.cameraData.lastX = static_cast<float>(args->x);
        camera.cameraData.lastY = static_cast<float>(args->y);
        camera.panning = true;
    }
}

void KRWorld::_mouseButtonRelease(KRWorld*, KRMouseEventArgs* args)
{
    const auto screens = activeScene->widgets;
    for (const auto& screen : screens) {
        if (!screen->onScreen) {
            continue;
        }
        const auto components = screen->components;
        for (const auto& component : components) {
            if (component->hit) {
                component->hit = false;
                component->onMouseButtonRelease(component.get(), args);
                screen->updateChildren(component->transform);
            }
        }
    }
    Camera& camera = *activeScene->camera;
    if (args->button == rightButton) {
        camera.rotating = false;
    } else if (args->button == middleButton) {
        camera.panning = false;
    }
}

void KRWorld::_cursorPositionChange(KRWorld*, KRCursorEventArgs* args)
{
    const glm::vec4 point = pickingPoint(*activeScene, args->x, args->y, width, height);
    const auto screens = activeScene->widgets;
    for (const auto& screen : screens) {
        const auto components = screen->components;
        for (const auto& component : components) {
            component->hoverHit = false;
            component->currentColor = component->color;
            if (component->pickable) {
                component->findIntersectsWithAABBMouseMove(point, args);
            }
        }
    }
    Camera& camera = *activeScene->camera;
    if (camera.rotating) {
        camera.lookAround(static_cast<double>(args->x), static_cast<double>(args->y));
    }
    if (camera.panning) {
        camera.moveStraight(static_cast<double>(args->x), static_cast<double>(args->y));
    }
}

void KRWorld::_scroll(KRWorld*, KRScrollEventArgs* args)
{
    activeScene->camera->moveToDeep(args->yOffset);
}

void KRWorld::_quit(KRWorld*, KREventArgs*)
{
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    activeScene->destroy();
}
