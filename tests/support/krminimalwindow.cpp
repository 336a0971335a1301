#include "krminimalwindow.h"

#include "krgl.h"
#include "krglfw.h"
#include "krlibraries.h"
#include "krplatform.h"

namespace {

// A 1024 x 768 window made after `hints`, then `draw` and one swap.
template <class Hints, class Draw>
int runFloorProgram(const char* title, Hints hints, Draw draw, const std::function<void()>& afterFirstSwap)
{
    krBindOpenGLBase();
    krBindGLFW();
    if (glfwInit() == 0) {
        return 1;
    }
    hints();
    GLFWwindow* window = glfwCreateWindow(1024, 768, title, nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    draw();
    glfwSwapBuffers(window);
    afterFirstSwap();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}

} // namespace

int krRunMinimalWindowProgram(const std::function<void()>& afterFirstSwap)
{
    const auto hints = [] {
        const KRPlatformWindowRules& rules = krPlatformWindowRules();
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, rules.contextMajor);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, rules.contextMinor);
        glfwWindowHint(GLFW_OPENGL_PROFILE, rules.profile);
        if (rules.forwardCompatible) {
            glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        }
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_SAMPLES, 8);
    };
    const auto clear = [] {
        glfwSwapInterval(0);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    };
    return runFloorProgram("Minimal", hints, clear, afterFirstSwap);
}

int krRunBareWindowProgram(const std::function<void()>& afterFirstSwap)
{
    return runFloorProgram("Bare", [] { glfwWindowHint(GLFW_SAMPLES, 8); }, [] {}, afterFirstSwap);
}
