#pragma once

// A flat picture: a textured rectangle in the image's own x-y plane, anchored
// at its lower-left corner. The key help and the upper panel show their
// pictures with it.

#include "krobject.h"

#include <array>
#include <string>

class Camera;

class KRImage : public KRMaterialObject {
public:
    // Takes ownership of the texture (a loadTexture result; an empty texture
    // of a missing file is fine).
    KRImage(const std::string& objectName, GLuint textureId, Camera& camera);
    // Deletes the quad's vertex array and buffer and the texture.
    ~KRImage() override;

    // The transform's dimension = size times the transform's scaling.
    virtual void setDimension();
    // The quad from (0, 0) to (w, h) and a picking box from (0, 0) to
    // (1.03 w, 1.03 h); the buffers are not touched (the draw uploads the quad).
    virtual void setSize(float newWidth, float newHeight, float newDepth);
    // An empty dynamic buffer of six (x, y, u, v) vertices as attribute 0.
    // A second call replaces the earlier pair.
    void initBuffers() override;
    // The picture with the image shader; marks stencil 1 where it passes the
    // depth test. Draws nothing before initBuffers.
    void draw(Camera& camera) override;

    GLuint quadVbo = 0;
    GLuint quadVao = 0;
    GLuint texture = 0;
    // Six vertices of x, y, u, v: two triangles, v 0 at the bottom.
    std::array<float, 24> quad{};

private:
    void deleteQuadBuffers();
};
