#pragma once

#include "krgl.h"

#include <string>
#include <vector>

// Turns image files into OpenGL textures through FreeImage (bound at run
// time). Needs a current context. The caller owns the textures it gets.
class TextureLoader {
public:
    TextureLoader() = default;
    virtual ~TextureLoader() = default;

    // A 2D RGBA texture, repeat wrapping, linear filters, no mipmaps. The
    // texture's first row is the picture's bottom row. A file that cannot be
    // decoded gives an empty (0 x 0) texture and a warning on standard error
    // naming it.
    virtual GLuint loadTexture(const std::string& path);
    // An RGB cube map from one file per face, in the order +X, -X, +Y, -Y,
    // +Z, -Z; each face is uploaded top row first. A file that cannot be
    // decoded is fatal (KRFatalError naming it); the cube map made so far is
    // deleted.
    virtual GLuint loadCubemap(const std::vector<std::string>& faces);

    // Size of the image of the last loadTexture, and the texture it made.
    int imageWidth = 0;
    int imageHeight = 0;
    GLuint textureId = 0;
};
