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
    // Draws the glyph's own texture in the colour; the flag is not used.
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

// A 3D glyph: the font's mesh of one character, uploaded and drawn as the
// triangle strips of its front face. The mesh stays the font's.
class KRCharacter3D : public KRMaterialObject {
public:
    // Fills the pick triangles and builds the picking box around the outline
    // (at least x 0..1000, y 0..1000, z 0..-100 in glyph units).
    KRCharacter3D(const std::string& objectName, const Character3D& mesh);
    // Deletes the four vertex arrays and ten buffers.
    ~KRCharacter3D() override;

    virtual bool opEquals(const KRCharacter3D& other) const;
    // -1 when this glyph comes first (higher, or as high and further left); 1 otherwise.
    virtual int opCmp(const KRCharacter3D& other) const;
    using KRMaterialObject::draw;
    // Uploads "model" only and draws the front strips; the caller has set the
    // program's other uniforms. The flag and the colour are not used. Leaves
    // primitive restart (index 0xFFFF) enabled.
    virtual void draw(KRShader& program, bool flag, Camera& camera, const glm::vec4& colour);
    void initBuffers() override;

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
    glm::vec2 layoutPosition{std::numeric_limits<float>::quiet_NaN()};
    glm::vec2 orderPosition{std::numeric_limits<float>::quiet_NaN()};
    glm::vec2 extentX{0.0f, 1000.0f}; // smallest, largest
    glm::vec2 extentY{0.0f, 1000.0f};
    std::vector<float> boxVertices;
    const Character3D* glyph = nullptr;

private:
    void makeAABBbox(const std::vector<float>& vertices);
};
