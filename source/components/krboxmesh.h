#pragma once

// The cuboid body of the boxed interface components (button, letter cubes,
// switch, label, panel, edit fields).
//
// The box is centred on the component's origin: 36 vertices (two triangles
// per face, faces in the order back, front, left, right, bottom, top), each
// 8 floats interleaved: position x, y, z; texture u, v; normal x, y, z.
// In the vertex array: location 0 position (byte offset 0), location 1
// normal (offset 20), location 2 texture coordinates (offset 12), stride 32.
// The picking box is the same cuboid 3 % larger in every direction.

#include "krobject.h"

#include <vector>

class Camera;

// The 288 floats of a box of the given extents.
std::vector<float> krBoxVertices(float width, float height, float depth);

// Deletes a vertex array and a buffer, each unless 0, and zeroes both names.
void krDeleteVertexArrayAndBuffer(GLuint& vao, GLuint& vbo);

// Stencil state of every box draw: each covered pixel that passes the depth
// test gets stencil value 1 (keep, keep, replace; always 1; mask 0xFF).
void krMarkStencil();

// A material object whose body is one box. Derived components call setSize
// once, after construction; the box then lives as long as the component.
class KRBoxComponent : public KRMaterialObject {
public:
    explicit KRBoxComponent(const std::string& objectName);
    // Deletes boxVao and boxVbo.
    ~KRBoxComponent() override;

    // Stores the size, builds boxVertices, replaces aabb by the picking box
    // (12 triangles of consecutive vertices, vertices scaled by 1.03) and
    // calls initBuffers. A repeated call frees the previous GL names.
    virtual void setSize(float newWidth, float newHeight, float newDepth);
    // The wireframe buffers of the base, then boxVao / boxVbo with
    // boxVertices (static draw) and the three attributes.
    void initBuffers() override;
    // Binds boxVao, draws the 36 vertices as triangles, binds vertex array 0.
    virtual void drawFrame();

    GLuint boxVbo = 0;
    GLuint boxVao = 0;
    std::vector<float> boxVertices;

protected:
    // shader made current; camera projection, view and position copied into
    // mcp; "model", "camera", "projection", light and "diffuseColor" (from
    // currentColor) uploaded.
    void prepareBoxUniforms(Camera& camera);
    // The box draw every member shares: prepareBoxUniforms, depth function
    // less-or-equal, krMarkStencil, drawFrame. The stencil state stays.
    void drawBox(Camera& camera);
};
