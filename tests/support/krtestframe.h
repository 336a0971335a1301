#pragma once

#include "krtestglcontext.h"

#include <vector>

// The pixels of a rectangle of what was drawn into the default framebuffer
// of the given size (multisampling resolved once), counted from the
// bottom-left of the window: at(x, y) for x in left..left+width-1 and y in
// bottom..bottom+height-1.
class KRTestFrame {
public:
    // The whole window.
    KRTestFrame(int windowWidth, int windowHeight);
    KRTestFrame(int windowWidth, int windowHeight, int left, int bottom, int width, int height);

    const KRTestGLContext::Pixel& at(int x, int y) const
    {
        return pixels_[static_cast<size_t>((y - bottom_) * width_ + (x - left_))];
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int left_;
    int bottom_;
    int width_;
    int height_;
    std::vector<KRTestGLContext::Pixel> pixels_;
};
