#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "krfreetype.h"

// ---------------------------------------------------------------------------
// The glyph record: a copy of what FreeType reports for one character loaded
// as an outline. Points are in 1/64 pixel of the 48-pixel face.
// ---------------------------------------------------------------------------

struct Character {
    char16_t code = 0xFFFF;
    glm::vec2 size{std::numeric_limits<float>::quiet_NaN()};    // bitmap width, rows
    glm::vec2 bearing{std::numeric_limits<float>::quiet_NaN()}; // bitmap left, top
    int16_t nContours = 0;
    int16_t nPoints = 0;
    std::vector<glm::vec2> points;
    std::vector<int8_t> tags;
    std::vector<int16_t> contourEnds; // index of the last point of each contour
    uint32_t advance = 0;             // 1/64 pixel
    uint32_t height = 0;              // 1/64 pixel
};

class Character3D;

// ---------------------------------------------------------------------------
// Fonts: the 3D font (one triangulated mesh per character) and the 2D font
// (one coverage texture per character plus a glyph atlas), both made once
// from one TrueType file at start-up.
// ---------------------------------------------------------------------------

class KRFont {
public:
    virtual ~KRFont() = default;
};

// A FreeType library with one face open at 48 pixels; both are released when
// it goes. A font file that cannot be opened is fatal, with its path named.
class KRFontFace {
public:
    explicit KRFontFace(const std::string& fontPath);
    ~KRFontFace();
    KRFontFace(const KRFontFace&) = delete;
    KRFontFace& operator=(const KRFontFace&) = delete;

    FT_Face face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

class KRFont3D : public KRFont {
public:
    explicit KRFont3D(const std::string& fontPath);
    ~KRFont3D() override;
    KRFont3D(const KRFont3D&) = delete;
    KRFont3D& operator=(const KRFont3D&) = delete;

    // The mesh of the character, or the mesh of fallbackCode when it has none.
    virtual const Character3D& getChar3D(char16_t code) const;

    std::map<char16_t, Character> characters;
    std::map<char16_t, std::unique_ptr<Character3D>> characters3D;
    char16_t fallbackCode = 0x00A4;
    std::string fontPath;

    // Loads the outline of a character (no rendering) into a record; false
    // when FreeType cannot load the glyph.
    static bool _loadCharacter(FT_Face face, char16_t code, Character& record);

    // Samples every contour of the record, moved by the offset, into the
    // mesh's contours with their edges and side walls. A contour that yields
    // no points is left out.
    static void _buildContour(const Character& record, float offsetX, float offsetY, Character3D& mesh);

    // The walk of one contour, points start..end of the record: on-curve
    // points as they are, conic arcs and cubic arcs as ten samples each.
    static void _walkContour(const Character& record, int start, int end, glm::vec2 offset,
                             std::vector<glm::vec3>& points, float& minX, float& maxX);

    // Ten samples (t = 0 .. 0.9) of a quadratic and of a cubic Bezier arc.
    static void _makeInterpolationConic(std::vector<glm::vec3>& points, glm::vec2 p0, glm::vec2 p1,
                                        glm::vec2 p2);
    static void _makeInterpolationCubic(std::vector<glm::vec3>& points, glm::vec2 p0, glm::vec2 p1,
                                        glm::vec2 p2, glm::vec2 p3);

private:
    void _buildCharacter(FT_Face face, char16_t code, bool reportFailure);
};

struct Character2D {
    uint32_t texture = 0;                                       // the glyph's own texture
    glm::vec2 size{std::numeric_limits<float>::quiet_NaN()};    // bitmap width, rows
    glm::vec2 bearing{std::numeric_limits<float>::quiet_NaN()}; // bitmap left, top
    uint32_t advance = 0;                                       // 1/64 pixel
    uint32_t rows = 0;
    glm::vec4 atlasRect{std::numeric_limits<float>::quiet_NaN()}; // x0, y0, x1, y1 in atlas pixels
};

// Needs a current GL context. Leaves the unpack alignment at 1.
class KRFont2D : public KRFont {
public:
    explicit KRFont2D(const std::string& fontPath);
    ~KRFont2D() override;
    KRFont2D(const KRFont2D&) = delete;
    KRFont2D& operator=(const KRFont2D&) = delete;

    static constexpr int rowHeight = 50;

    std::map<char16_t, Character2D> characters;
    int32_t atlasWidth = 1024;
    int32_t atlasHeight = 1024;
    std::string fontPath;
    uint32_t atlasTexture = 0;
    std::vector<unsigned char> atlas; // one coverage byte per pixel, row after row

private:
    void _renderCharacter(FT_Face face, char16_t code, bool reportFailure, int& x, int& y);
};
