#include "krminimalwindow.h"

#include "krgl.h"
#include "krglfw.h"
#include "krlibraries.h"
#include "krplatform.h"

int krRunMinimalWindowProgram(const std::function<void()>& afterFirstSwap)
{
    krBindOpenGLBase();
    krBindGLFW();
    if (glfwInit() == 0) {
        return 1;
    }
    const KRPlatformWindowRules& rules = krPlatformWindowRules();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, rules.contextMajor);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, rules.contextMinor);
    glfwWindowHint(GLFW_OPENGL_PROFILE, rules.profile);
    if (rules.forwardCompatible) {
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    }
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 8);
    GLFWwindow* window = glfwCreateWindow(1024, 768, "Minimal", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glfwSwapBuffers(window);
    afterFirstSwap();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
