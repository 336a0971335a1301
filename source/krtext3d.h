#pragma once

// Drawable glyphs: one character of a caption, as a textured quad from the
// 2D font or as an extruded letter mesh from the 3D font.
//
// Matrices are glm's natural column-major form (see krtransform.h).

#include "krfont.h"
#include "krobject.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class Camera;
class KRShader;

// A 2D glyph: a copy of the font's record drawn as one quad in the plane of
// its transform, in pixels of the 48-pixel face with the baseline at y 0.
class KRCharacter2D : public KRMaterialObject {
public:
    KRCharacter2D(const std::string& objectName, const Character2D& record);
    // Deletes the quad's vertex array and buffer (the texture is the font's).
    ~KRCharacter2D() override;

    // The quad's vertex array and an empty dynamic buffer of six vertices
    // (x, y, u, v) as attribute 0.
    void initBuffers() override;
    using KRMaterialObject::draw;
    // Draws the glyph's own texture in the colour; the flag is not used. A
    // quad without area is written but not drawn.
    virtual void draw(KRShader& program, bool flag, Camera& camera, const glm::vec4& colour);
    // The six corners (bottom left, top left, top right, top right, bottom
    // right, bottom left) under the model matrix, each x, y, z, w and its
    // atlas coordinates u, v: 36 floats.
    virtual std::vector<float> getVertices() const;
    // The same 36 floats appended to out (nothing allocated when out has room).
    void appendVertices(std::vector<float>& out) const;

    GLuint quadVbo = 0;
    GLuint quadVao = 0;
    float quadScale = 1.0f;
    Character2D character;
    glm::vec2 layoutPosition{std::numeric_limits<float>::quiet_NaN()};

private:
    struct Corner {
        glm::vec2 position;
        glm::vec2 glyphUV;
        glm::vec2 atlasUV;
    };
    // In drawing order: bottom left, top left, top right, top right, bottom
    // right, bottom left.
    std::array<Corner, 6> corners() const;

    // What quadVbo holds: the quad is written again only when it changed.
    std::array<std::array<float, 4>, 6> uploaded_{};
    bool hasUpload_ = false;
};

// What every 3D letter of one glyph shares on the CPU: the triangles of the
// mesh's strips for picking, and the picking box around the outline (at least
// x 0..1000, y 0..1000, z 0..-100 in glyph units) as 36 points of x, y, z and
// as 12 triangles.
class KRGlyphShape {
public:
    explicit KRGlyphShape(const Character3D& mesh);

    std::vector<std::array<glm::vec3, 3>> pickTriangles;
    glm::vec2 extentX{0.0f, 1000.0f}; // smallest, largest
    glm::vec2 extentY{0.0f, 1000.0f};
    std::vector<float> boxVertices;
    std::vector<Triangle> boxTriangles;
};

// The GL buffers of one glyph's mesh, uploaded once and drawn by every 3D
// letter of the glyph; deleted with the last holder. The front face is the
// one drawn; the outline, back face and side walls are uploaded, not drawn.
class KRGlyphBuffers {
public:
    // Needs a current GL context. Leaves the array buffer and vertex array
    // bindings at 0.
    KRGlyphBuffers(const Character3D& mesh, const std::vector<float>& boxVertices);
    ~KRGlyphBuffers();
    KRGlyphBuffers(const KRGlyphBuffers&) = delete;
    KRGlyphBuffers& operator=(const KRGlyphBuffers&) = delete;

    // The picking box's vertices as attribute 0.
    GLuint boxVao = 0;
    GLuint boxVbo = 0;
    GLuint outlineVbo = 0;
    GLuint outlineVao = 0;
    GLuint frontVao = 0;
    GLuint frontVbo = 0;
    GLuint frontNormalVbo = 0;
    GLuint frontEbo = 0;
    GLuint frontUvVbo = 0;
    GLuint backVao = 0;
    GLuint backVbo = 0;
    GLuint backNormalVbo = 0;
    GLuint backEbo = 0;
    GLuint backUvVbo = 0;
    GLuint sideVao = 0;
    GLuint sideVbo = 0;
    GLsizei stripIndexCount = 0;
};

// A 3D letter: the font's mesh of one character, drawn as the triangle strips
// of its front face. It makes no GL object and copies no mesh data: the
// picking shape and the GL buffers are the glyph's, shared with every letter
// of that character and held while the letter lives.
class KRCharacter3D : public KRMaterialObject {
public:
    // Takes the glyph's picking shape (made by the first letter of the glyph):
    // the pick triangles and the picking box.
    KRCharacter3D(const std::string& objectName, const Character3D& mesh);
    // Deletes nothing: the buffers are the glyph's.
    ~KRCharacter3D() override;

    virtual bool opEquals(const KRCharacter3D& other) const;
    // -1 when this glyph comes first (higher, or as high and further left); 1 otherwise.
    virtual int opCmp(const KRCharacter3D& other) const;
    using KRMaterialObject::draw;
    // Uploads "model" only and draws the front strips; the caller has set the
    // program's other uniforms. The flag and the colour are not used. Leaves
    // primitive restart (index 0xFFFF) enabled.
    virtual void draw(KRShader& program, bool flag, Camera& camera, const glm::vec4& colour);
    // Takes the glyph's GL buffers, uploading them when this is the glyph's
    // first letter to need them; the box wireframe draws from the glyph's box
    // buffers (vao, vbo). Needs a current GL context.
    void initBuffers() override;

    // The glyph's buffers; null before initBuffers.
    const KRGlyphBuffers* buffers() const { return buffers_.get(); }
    // The picking box's 108 floats, the glyph's.
    const std::vector<float>& boxVertices() const { return shape_->boxVertices; }

    glm::vec2 layoutPosition{std::numeric_limits<float>::quiet_NaN()};
    glm::vec2 orderPosition{std::numeric_limits<float>::quiet_NaN()};
    glm::vec2 extentX{0.0f, 1000.0f}; // smallest, largest
    glm::vec2 extentY{0.0f, 1000.0f};
    const Character3D* glyph = nullptr;

private:
    std::shared_ptr<const KRGlyphShape> shape_;
    std::shared_ptr<const KRGlyphBuffers> buffers_;
};
