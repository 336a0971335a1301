#include "krwindow.h"

#include "krapplication.h"
#include "krerror.h"
#include "krfont.h"
#include "krgl.h"
#include "krlibraries.h"
#include "krloadimage.h"
#include "krplatform.h"
#include "krskybox.h"
#include "krsplashscreen.h"
#include "krworld.h"
#include "krxdisplay.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr int startWidth = 512;
constexpr int startHeight = 256;
constexpr const char* iconFile = "icons/icon.bmp";

} // namespace

float krParseGLSLVersion(const char* text)
{
    return text == nullptr ? 0.0f : static_cast<float>(std::atof(text));
}

KRWindowPosition krCentredPosition(int modeWidth, int modeHeight, int width, int height)
{
    return {modeWidth / 2 - width / 2, modeHeight / 2 - height / 2};
}

std::vector<unsigned char> krIconPixels(const std::vector<unsigned char>& file)
{
    if (file.size() < krIconHeaderBytes + krIconBytes) {
        return {};
    }
    // d is the file less its first 137 bytes; each pixel is read from its
    // alpha byte d[k] backwards, so the last pixel of the file comes first.
    const unsigned char* d = file.data() + (krIconHeaderBytes - 1);
    const size_t n = file.size() - (krIconHeaderBytes - 1);
    std::vector<unsigned char> pixels(n, 0);
    size_t out = 0;
    for (size_t k = n - 1; k > 3; k -= 4) {
        pixels[out++] = d[k - 1]; // R
        pixels[out++] = d[k - 2]; // G
        pixels[out++] = d[k - 3]; // B
        pixels[out++] = d[k];     // A
    }
    return pixels;
}

void KRGLFWWindowDeleter::operator()(GLFWwindow* window) const
{
    glfwDestroyWindow(window);
}

KRWindow::KRWindow()
{
    krBindOpenGLBase();
    krBindGLFW();
    if (glfwInit() == 0) {
        throw KRFatalError("Error! Library GLFW didn't initialized!");
    }
    krEndOnLostDisplay();
    // Only the macOS build moves to the program's folder here.
    getCurrentDirectory();
    // The events are members, made in their declaration order.
}

KRWindow::~KRWindow() = default;

void KRWindow::_initializeGL()
{
    const KRPlatformWindowRules& rules = krPlatformWindowRules();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, rules.contextMajor);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, rules.contextMinor);
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, rules.profile);
    if (rules.forwardCompatible) {
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    }
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 8);
}

void KRWindow::_makeContext()
{
    glfwMakeContextCurrent(glfwWindow.get());
}

void KRWindow::_centre(int windowWidth, int windowHeight)
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return; // no monitor to centre on: the window stays where it opened
    }
    const KRWindowPosition position =
        krCentredPosition(mode->width, mode->height, windowWidth, windowHeight);
    glfwSetWindowPos(glfwWindow.get(), position.x, position.y);
}

void KRWindow::create()
{
    const KRPlatformWindowRules& rules = krPlatformWindowRules();
    _initializeGL();
    glfwWindow.reset(glfwCreateWindow(startWidth, startHeight, title.c_str(), nullptr, nullptr));
    if (!glfwWindow) {
        glfwTerminate();
        throw KRFatalError("Error! Window didn't created!");
    }
    if (rules.resizableAfterCreate) {
        glfwSetWindowAttrib(glfwWindow.get(), GLFW_RESIZABLE, GLFW_TRUE);
    }
    if (rules.viewportAtCreate) {
        _makeContext();
        glViewport(0, 0, width, height);
    }
    _centre(startWidth, startHeight);
    if (!rules.viewportAtCreate) {
        // The splash is drawn with the viewport the context starts with.
        _makeContext();
    }
    glfwSwapInterval(0);
    krBindOpenGLExtended();
    krBindFreeImage();
    std::vector<KRImagePreload::File> images{{krSplashImage, TextureLoader::textureFlags}};
    for (const std::string& face : krSkyFaces()) {
        images.push_back({face, TextureLoader::cubemapFlags});
    }
    imagePreload = std::make_unique<KRImagePreload>(std::move(images));
    if (rules.loadsAssimp) {
        krBindAssimp();
    }
    krBindFreeType();
    fontPreload = std::make_unique<KRFont3DPreload>(krFontFile);
    onCreate(this, eventArgs);
    _getGLInfo();
    drawSplashScreen();
}

void KRWindow::_getGLInfo()
{
    glslVersion = krParseGLSLVersion(reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION)));
}

void KRWindow::restoreWindowDecor()
{
    glfwSetWindowSize(glfwWindow.get(), width, height);
    _centre(width, height);
    glfwSetWindowAttrib(glfwWindow.get(), GLFW_DECORATED, GLFW_TRUE);
    _loadIcon();
}

void KRWindow::_loadIcon()
{
    std::ifstream file(iconFile, std::ios::binary);
    if (!file) {
        throw KRFatalError(std::string("Error! Icon file \"") + iconFile +
                           "\" couldn't be opened: " + std::strerror(errno));
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    std::vector<unsigned char> pixels = krIconPixels(bytes);
    if (pixels.empty()) {
        std::fprintf(stderr,
                     "Warning! Icon file \"%s\" holds %zu bytes, too few for %d x %d pixels "
                     "from byte %zu; the window keeps no icon\n",
                     iconFile, bytes.size(), krIconSize, krIconSize, krIconHeaderBytes);
        return;
    }
    GLFWimage image{krIconSize, krIconSize, pixels.data()};
    glfwSetWindowIcon(glfwWindow.get(), 1, &image);
}

void KRWindow::hide()
{
    glfwHideWindow(glfwWindow.get());
}

void KRWindow::show()
{
    glfwShowWindow(glfwWindow.get());
}

void KRWindow::close()
{
    glfwSetWindowShouldClose(glfwWindow.get(), GLFW_TRUE);
}

float KRWindow::getWindowWidth()
{
    return static_cast<float>(width);
}

float KRWindow::getWindowHeight()
{
    return static_cast<float>(height);
}

void KRWindow::swapBuffers()
{
    glfwSwapBuffers(glfwWindow.get());
}

double KRWindow::getTime()
{
    return glfwGetTime();
}

bool KRWindow::windowShouldClose()
{
    return glfwWindowShouldClose(glfwWindow.get()) != 0;
}

void KRWindow::clear()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void KRWindow::setViewport(int width, int height)
{
    glViewport(0, 0, width, height);
    this->width = width;
    this->height = height;
}

void KRWindow::waitEvents()
{
    glfwWaitEvents();
}

void KRWindow::pollEvents()
{
    glfwPollEvents();
}

KRWorld* KRWindow::getWorld()
{
    return nullptr;
}

void KRWindow::setWindowCloseCallback()
{
    glfwSetWindowCloseCallback(glfwWindow.get(), krapplication::_windowCloseCallback);
}

void KRWindow::setWindowSizeCallback()
{
    glfwSetWindowSizeCallback(glfwWindow.get(), krapplication::_windowSizeCallback);
}

void KRWindow::setKeyCallback()
{
    glfwSetKeyCallback(glfwWindow.get(), krapplication::_keyCallback);
}

void KRWindow::setCharCallback()
{
    glfwSetCharCallback(glfwWindow.get(), krapplication::_charCallback);
}

void KRWindow::setMouseButtonCallback()
{
    glfwSetMouseButtonCallback(glfwWindow.get(), krapplication::_mouseButtonCallback);
}

void KRWindow::setCursorPosCallback()
{
    glfwSetCursorPosCallback(glfwWindow.get(), krapplication::_cursorPositionCallback);
}

void KRWindow::setScrollCallback()
{
    glfwSetScrollCallback(glfwWindow.get(), krapplication::_scrollCallback);
}

// ---- KRGLWindow ----------------------------------------------------------

namespace {

// Raises the world's event with the world as sender; before the world exists
// there is no one to tell.
template <class A>
void forward(KRWorld* world, KREvent<KRWorld, A> KRWorld::*event, A* args)
{
    if (world != nullptr) {
        (world->*event)(world, args);
    }
}

} // namespace

KRGLWindow::KRGLWindow(const std::string& title)
{
    this->title = title;
    onCreate.addEventHandler([this](KRWindow* s, KREventArgs* a) { _windowCreate(s, a); });
    onResize.addEventHandler([this](KRWindow* s, KRWindowEventArgs* a) { _windowResize(s, a); });
    onChar.addEventHandler([this](KRWindow* s, KRCharEventArgs* a) { _charAdd(s, a); });
    onKeyPress.addEventHandler([this](KRWindow* s, KRKeyboardEventArgs* a) { _keyPress(s, a); });
    onMouseButtonPress.addEventHandler(
        [this](KRWindow* s, KRMouseEventArgs* a) { _mouseButtonPress(s, a); });
    onMouseButtonRelease.addEventHandler(
        [this](KRWindow* s, KRMouseEventArgs* a) { _mouseButtonRelease(s, a); });
    onCursorMove.addEventHandler(
        [this](KRWindow* s, KRCursorEventArgs* a) { _cursorPositionChange(s, a); });
    onScroll.addEventHandler([this](KRWindow* s, KRScrollEventArgs* a) { _scrollWindow(s, a); });
    onQuit.addEventHandler([this](KRWindow* s, KREventArgs* a) { _quit(s, a); });
}

// The world goes first: its GL objects need the window's context.
KRGLWindow::~KRGLWindow()
{
    world.reset();
}

void KRGLWindow::create()
{
    KRWindow::create();
    _initializeWorld();
    imagePreload.reset();
    fontPreload.reset();
}

void KRGLWindow::_initializeWorld()
{
    world = std::make_unique<KRWorld>(width, height, glslVersion);
    world->window = this;
    world->saveWindow();
}

KRWorld* KRGLWindow::getWorld()
{
    return world.get();
}

void KRGLWindow::_windowCreate(KRWindow*, KREventArgs*) {}

void KRGLWindow::_windowResize(KRWindow*, KRWindowEventArgs* args)
{
    setViewport(args->width, args->height);
    if (world) {
        world->setCartesianLengths(args->width, args->height);
    }
}

void KRGLWindow::_charAdd(KRWindow*, KRCharEventArgs* args)
{
    forward(world.get(), &KRWorld::onChar, args);
}

void KRGLWindow::_keyPress(KRWindow*, KRKeyboardEventArgs* args)
{
    forward(world.get(), &KRWorld::onKeyPress, args);
    if (args == nullptr) {
        return;
    }
    if (args->action == GLFW_PRESS) {
        forward(world.get(), &KRWorld::onKeyDown, args);
    } else if (args->action == GLFW_RELEASE) {
        forward(world.get(), &KRWorld::onKeyUp, args);
    }
}

void KRGLWindow::_mouseButtonPress(KRWindow*, KRMouseEventArgs* args)
{
    forward(world.get(), &KRWorld::onMouseButtonPress, args);
}

void KRGLWindow::_mouseButtonRelease(KRWindow*, KRMouseEventArgs* args)
{
    forward(world.get(), &KRWorld::onMouseButtonRelease, args);
}

void KRGLWindow::_cursorPositionChange(KRWindow*, KRCursorEventArgs* args)
{
    forward(world.get(), &KRWorld::onCursorMove, args);
}

void KRGLWindow::_scrollWindow(KRWindow*, KRScrollEventArgs* args)
{
    forward(world.get(), &KRWorld::onScroll, args);
}

void KRGLWindow::_quit(KRWindow*, KREventArgs* args)
{
    forward(world.get(), &KRWorld::onQuit, args);
}
