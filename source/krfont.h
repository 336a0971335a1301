#pragma once

// Glyph meshes: the glyph record, the outline contours and the triangulated
// mesh of one character.

#include "krpreload.h"
#include "krtype.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "krfreetype.h"

// ---------------------------------------------------------------------------
// Glyph record: the outline of one glyph as the font library reports it.
// ---------------------------------------------------------------------------

struct Character {
    std::uint16_t code = 0xFFFF;
    glm::vec2 size{krNaN, krNaN};    // bitmap width and rows
    glm::vec2 bearing{krNaN, krNaN}; // bitmap left and top
    std::int16_t nContours = 0;
    std::int16_t nPoints = 0;
    std::vector<glm::vec2> points; // outline points in 1/64 pixel
    std::vector<std::int8_t> tags; // low two bits: 1 on-curve, 0 conic, 2 cubic
    std::vector<std::int16_t> contourEnds;
    std::uint32_t advance = 0; // 1/64 pixel
    std::uint32_t height = 0;  // 1/64 pixel
};

// ---------------------------------------------------------------------------
// Contours and the triangulated mesh of one character.
//
// The mesh is made in three layers, each in its own file:
//   krfont.cpp          contour edge rings and side walls
//   krfontclassify.cpp  vertex classification and the sweep with diagonals
//   krfontstrips.cpp    the walk into sub-polygons and their triangle strips
// ---------------------------------------------------------------------------

// Depth of the extruded letter, in glyph outline units.
inline constexpr float krGlyphDepth = 100.0f;
// Strip end marker in the strip indices.
inline constexpr std::uint32_t krStripRestart = 0xFFFF;

// One closed outline of a glyph. The ring closes from the last point back to
// the first.
struct Contour {
    std::vector<glm::vec3> points;     // outline points, z = 0
    std::vector<glm::vec3> backPoints; // the same points at z = -100
    std::vector<glm::vec3> sideVertices;
    std::vector<glm::vec3> sideNormals;
    std::vector<glm::vec2> sideUV;
    std::vector<KREdge> edges;
    float minX = 10000.0f; // control points included
    float maxX = -10000.0f;

    // Appends the closed edge ring over points to edges (z forced to 0).
    void makeKREdgeArray();
    // Appends the side-wall triangle strip (front and back point of every
    // outline point, closed on the first pair) with its normals and running
    // texture coordinates. Needs one back point per point; a contour without
    // points adds nothing.
    void _makeStripForExtrudedContour();
};

class KRGlyphShape;
class KRGlyphBuffers;

// The mesh of one character: its contours, the classification and sweep
// data of the triangulation, and the arrays that the drawable glyph uploads.
class Character3D {
public:
    explicit Character3D(const Character& character);

    std::uint16_t code = 0xFFFF;
    std::vector<Contour> contours;
    Character character;

    std::vector<glm::vec3> outlinePoints;
    std::vector<glm::vec3> sideVertices;
    std::vector<glm::vec3> frontVertices;
    std::vector<glm::vec3> backVertices;
    std::vector<glm::vec3> frontNormals;
    std::vector<glm::vec3> backNormals;
    std::vector<glm::vec3> sideNormals;
    std::vector<glm::vec2> frontUV;
    std::vector<glm::vec2> sideUV;

    // Positions of each class, for inspection only.
    std::vector<glm::vec3> startPoints, splitPoints, mergePoints, endPoints, convexPoints, dormantPoints,
        crossPoints;
    // End points of the walk's last two edges, for inspection only.
    std::vector<glm::vec3> lastWalkEdges;

    std::vector<KRVertice> regularVertices, startVertices, splitVertices, mergeVertices, endVertices,
        convexVertices, dormantVertices, crossVertices;
    std::vector<KRLeftPriorityVertice> leftPriorityVertices;

    std::vector<KREdge> edges; // all contours' edge rings
    bool multiContour = false;

    std::vector<glm::vec3> bridgeVertices;   // both ends of every diagonal
    std::vector<std::uint32_t> bridgeIndices; // 2k, 2k + 1, 0xFFFF per diagonal
    std::vector<std::uint32_t> stripIndices;  // front strips, 0xFFFF after each

    // What every drawable letter of this character shares (krtext3d.h), made
    // by the first letter that needs it and kept while the mesh or a letter
    // holds it: the picking shape, and the mesh's GL buffers.
    mutable std::shared_ptr<const KRGlyphShape> letterShape;
    mutable std::shared_ptr<const KRGlyphBuffers> letterBuffers;

    // Classifies the points of one contour. Needs the edges of every contour
    // of the glyph in edges (the inside test sees the holes).
    void identifyTypeOfVertices(const Contour& contour, std::uint64_t contourIndex);

    // Sweeps the classified vertices from the top down, connects split, merge
    // and convex vertices by diagonals, cuts the polygon into strips and
    // derives the front normals and texture coordinates and the back face.
    void createBridges();

    // Walks outline edges and diagonals (each diagonal in both directions)
    // into closed sub-polygons and appends one triangle strip per polygon to
    // frontVertices and stripIndices.
    void detachPolygon(const std::vector<KREdge>& diagonals);

private:
    void addRecord(const glm::vec3& point, KRVertexType type, std::uint64_t contourIndex);
    std::vector<glm::vec3>* pointsOf(KRVertexType type);
    std::vector<KRVertice>* verticesOf(KRVertexType type);

    // First diagonal leaving current.p2 that is not current reversed; on
    // success current becomes it and index its position.
    static bool _findKREdgeInDiagonals(KREdge& current, std::uint64_t& index, const std::vector<KREdge>& diagonals);
    // First edge leaving current.p2; on success current becomes it.
    static bool _findKREdgeInKREdges(KREdge& current, std::uint64_t& index, const std::vector<KREdge>& edges);
    // Appends the strip of a closed loop, started at its sharpest corner.
    void _findSmallestAngle(const std::vector<KREdge>& loop, std::int32_t& stripCounter);
    // The loop's corners in zig-zag order from corner start; appends their
    // indices and the strip end marker to indices.
    static std::vector<glm::vec3> _makeStrip(const std::vector<KREdge>& loop, std::int32_t start,
                                             std::vector<std::int32_t>& indices, std::int32_t& stripCounter);
};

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

    // The whole mesh of one character: contours, classification, strips.
    static std::unique_ptr<Character3D> _buildMesh(const Character& stored);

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
    // Stores the record of a character FreeType can load; reports one it
    // cannot when asked to.
    void _loadRecord(FT_Face face, char16_t code, bool reportFailure);
    // Makes the mesh of every stored record.
    void _buildMeshes();
};

// The game's font file.
inline constexpr const char* krFontFile = "fonts/djsans/DejaVuSans.ttf";

// Makes the 3D font of a file on a worker thread from its construction on,
// so that the splash can be drawn meanwhile. While it lives, krMakeFont3D
// takes that font (once, waiting for the worker if needed) instead of making
// it, provided it asks for the same file from the folder the preload started
// in; a failure to make it is then thrown there, as making it would. FreeType
// must be bound. The destructor waits for the worker.
class KRFont3DPreload : public KRPreload<KRFont3DPreload, std::unique_ptr<KRFont3D>> {
public:
    explicit KRFont3DPreload(const std::string& fontPath);
    ~KRFont3DPreload();

    // The font once; null when `fontPath` is another file, the font was
    // taken already, or the current folder has changed.
    std::unique_ptr<KRFont3D> take(const std::string& fontPath);

private:
    std::string fontPath_;
};

// The 3D font of a file: the active preload's, or a new one.
std::unique_ptr<KRFont3D> krMakeFont3D(const std::string& fontPath);

struct Character2D {
    uint32_t texture = 0;       // the glyph's own texture
    glm::vec2 size{krNaN};      // bitmap width, rows
    glm::vec2 bearing{krNaN};   // bitmap left, top
    uint32_t advance = 0;       // 1/64 pixel
    uint32_t rows = 0;
    glm::vec4 atlasRect{krNaN}; // x0, y0, x1, y1 in atlas pixels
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
