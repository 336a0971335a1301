#pragma once

#include "krgl.h"

#include <glm/glm.hpp>

#include <vector>

// A single-sample offscreen target (RGBA8 colour, 24-bit depth, 8-bit
// stencil) bound for drawing while the object lives, so tests can read back
// colour and stencil values exactly. Needs a current context; the default
// framebuffer is bound again on destruction.
class KRTestFramebuffer {
public:
    KRTestFramebuffer(int width, int height);
    ~KRTestFramebuffer();
    KRTestFramebuffer(const KRTestFramebuffer&) = delete;
    KRTestFramebuffer& operator=(const KRTestFramebuffer&) = delete;

    // Clears colour to the given value, depth to 1 and stencil to 0.
    void clear(const glm::vec4& colour = glm::vec4(1.0f));
    // Pixel at (x, y) from the bottom-left, as 0..255 values.
    glm::ivec4 colour(int x, int y) const;
    int stencil(int x, int y) const;
    // Every pixel, row by row from the bottom-left: (x, y) is at y * width + x.
    std::vector<glm::u8vec4> pixels() const;

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
    int width_;
    int height_;
};
