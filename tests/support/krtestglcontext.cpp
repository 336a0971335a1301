#include "krtestglcontext.h"

#include "krerror.h"
#include "krlibraries.h"

KRTestGLContext::KRTestGLContext(int width, int height, bool visible, int samples)
    : width_(width), height_(height)
{
    krBindOpenGLBase();
    krBindGLFW();
    if (glfwInit() == 0) {
        throw KRFatalError("Error! Library GLFW didn't initialized!");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
    glfwWindowHint(GLFW_SAMPLES, samples);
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

namespace {

// A single-sample copy of one buffer of the default framebuffer, bound for
// reading while it lives.
class KRResolvedCopy {
public:
    KRResolvedCopy(int width, int height, GLenum format, GLenum attachment, GLbitfield buffers)
    {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &renderbuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, buffers, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    }
    ~KRResolvedCopy()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &renderbuffer_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    KRResolvedCopy(const KRResolvedCopy&) = delete;
    KRResolvedCopy& operator=(const KRResolvedCopy&) = delete;

private:
    GLuint framebuffer_ = 0;
    GLuint renderbuffer_ = 0;
};

} // namespace

KRTestGLContext::Pixel KRTestGLContext::readPixel(int x, int y) const
{
    // Resolve the multisampled default framebuffer into a single-sample one.
    const KRResolvedCopy copy(width_, height_, GL_RGBA8, GL_COLOR_ATTACHMENT0, GL_COLOR_BUFFER_BIT);
    Pixel pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

std::vector<KRTestGLContext::Pixel> KRTestGLContext::readPixels() const
{
    const KRResolvedCopy copy(width_, height_, GL_RGBA8, GL_COLOR_ATTACHMENT0, GL_COLOR_BUFFER_BIT);
    std::vector<Pixel> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

unsigned char KRTestGLContext::readStencil(int x, int y) const
{
    // Depth and stencil blit together; a multisampled pixel gives one sample.
    const KRResolvedCopy copy(width_, height_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT,
                              GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    unsigned char value = 0xEE;
    glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return value;
}
