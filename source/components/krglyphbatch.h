#pragma once

// 2D glyphs of the atlas drawn in one call: a vertex array over one dynamic
// buffer, six vertices a glyph, each x, y, z, w (attribute 0, byte 0) and
// the atlas u, v (attribute 1, byte 16), stride 24. The vertices are already
// in world space, so they draw under the identity model matrix.
//
// The label and the 2D edit field carry it beside their box.

#include "krgl.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

class Camera;
class KRMaterialObject;
class KRShader;

class KRGlyphBatch {
public:
    static constexpr std::size_t floatsPerGlyph = 36;
    // The colour a batch draws in.
    static constexpr glm::vec4 batchColour{0.9f, 0.9f, 0.9f, 1.0f};

    KRGlyphBatch() = default;
    // Deletes batchVao and batchVbo.
    ~KRGlyphBatch();
    KRGlyphBatch(const KRGlyphBatch&) = delete;
    KRGlyphBatch& operator=(const KRGlyphBatch&) = delete;

    // A new vertex array and a buffer of `bytes`, no data, dynamic draw, with
    // the two attributes set and enabled; both unbound after. Frees the
    // previous pair.
    void makeBatchBuffers(GLsizeiptr bytes);
    void deleteBatchBuffers();
    // Draws batchVertices for the owner: the program made current, the
    // camera copied into the owner, its current colour batchColour and
    // its uniforms under the identity matrix; then the vertices written at
    // the buffer's start (a buffer too small first grows to at least twice
    // its size) and drawn as triangles. The batch buffers must exist.
    void drawBatch(KRMaterialObject& owner, KRShader& program, Camera& camera);

    GLuint batchVbo = 0;
    GLuint batchVao = 0;
    // Bytes the buffer holds.
    GLsizeiptr batchBytes = 0;
    // The glyph vertices of the next draw, refilled by the owner each frame.
    std::vector<float> batchVertices;
};
