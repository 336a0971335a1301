#pragma once

#include "krgl.h"
#include "krglfw.h"

#include <vector>

// A real OpenGL context for tests: binds the libraries as the game does (the
// test runs in the runnable folder), opens a hidden window of the given size
// with the game's hints and makes its context current. Needs a display (the
// test command starts Xvfb). The game's window has 8 samples a pixel; a test
// that never reads the window's pixels may ask for fewer (the software
// renderer draws every sample).
class KRTestGLContext {
public:
    static constexpr int gameSamples = 8;
    explicit KRTestGLContext(int width = 256, int height = 256, bool visible = false,
                             int samples = gameSamples);
    ~KRTestGLContext();
    KRTestGLContext(const KRTestGLContext&) = delete;
    KRTestGLContext& operator=(const KRTestGLContext&) = delete;

    GLFWwindow* window() const { return window_; }

    // Reads the RGBA pixel at (x, y), counted from the bottom-left, of what
    // was drawn into the default framebuffer (resolving multisampling first).
    struct Pixel {
        unsigned char r, g, b, a;
    };
    Pixel readPixel(int x, int y) const;
    // Every pixel the same way, row by row from the bottom-left: (x, y) is
    // at y * width + x.
    std::vector<Pixel> readPixels() const;
    // The stencil value at (x, y) of the default framebuffer (one
    // sample's when multisampled).
    unsigned char readStencil(int x, int y) const;

private:
    GLFWwindow* window_ = nullptr;
    int width_;
    int height_;
};
