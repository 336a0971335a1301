#include "krtestglcontext.h"

#include "krtestframe.h"

#include "krerror.h"
#include "krlibraries.h"

KRTestGLContext::KRTestGLContext(int width, int height, bool visible) : width_(width), height_(height)
{
    krBindOpenGLBase();
    krBindGLFW();
    if (glfwInit() == 0) {
        throw KRFatalError("Error! Library GLFW didn't initialized!");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
    glfwWindowHint(GLFW_SAMPLES, 8);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, "test", nullptr, nullptr);
    if (window_ == nullptr) {
        throw KRFatalError("Error! Window didn't created!");
    }
    glfwMakeContextCurrent(window_);
    krBindOpenGLExtended();
    glViewport(0, 0, width, height);
}

KRTestGLContext::~KRTestGLContext()
{
    if (window_ != nullptr) {
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(window_);
    }
}

KRTestGLContext::Pixel KRTestGLContext::readPixel(int x, int y) const
{
    return KRTestFrame(width_, height_, x, y, 1, 1).at(x, y);
}
