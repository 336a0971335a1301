#pragma once

// Glyph meshes: the glyph record, the outline contours and the triangulated
// mesh of one character.

#include "krtype.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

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
