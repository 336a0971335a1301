/*
 * Builds the geometry of one contour of an extruded glyph: the closed edge ring used by the
 * triangulation, and a side wall that joins each outline point to its back copy as one triangle
 * strip. The wall is emitted as front/back pairs in point order, then the first pair once more, so
 * n points give 2n + 2 vertices, normals and texture coordinates.
 */
#include "krfont.h"

#include "krerror.h"
#include "krgeometricfunctions.h"

#include <glm/geometric.hpp>

#include <string>

// ---------------------------------------------------------------------------
// Contours and the mesh record
// ---------------------------------------------------------------------------

void Contour::makeKREdgeArray()
{
    const std::size_t n = points.size();
    edges.reserve(edges.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& a = points[i];
        // The modulo wraps the last point back to the first, so n points give n edges, and a
        // single point gives one edge from itself to itself.
        const glm::vec3& b = points[(i + 1) % n];
        edges.push_back(KREdge{glm::vec3(a.x, a.y, 0.0f), glm::vec3(b.x, b.y, 0.0f)});
    }
}

void Contour::_makeStripForExtrudedContour()
{
    const std::size_t n = points.size();
    if (n == 0)
        return;
    if (backPoints.size() < n) {
        throw KRFatalError("Contour side wall: " + std::to_string(n) + " outline points but " +
                           std::to_string(backPoints.size()) + " back points");
    }
    sideVertices.reserve(sideVertices.size() + 2 * n + 2);
    sideNormals.reserve(sideNormals.size() + 2 * n + 2);
    sideUV.reserve(sideUV.size() + 2 * n + 2);

    // u measures depth as back z over -800, so z = -100 gives 0.125. v adds up edge lengths over
    // 800 along the outline.
    const float depthU = backPoints[0].z / -800.0f;
    float run = 0.0f;
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& front = points[i];
        const glm::vec3& back = backPoints[i];
        const glm::vec3& nextFront = points[(i + 1) % n];
        // This normal is not normalised, so its length grows with the edge length and the depth.
        normal = glm::cross(back - front, back - nextFront);
        sideVertices.push_back(front);
        sideVertices.push_back(back);
        sideNormals.push_back(normal);
        sideNormals.push_back(normal);
        sideUV.emplace_back(0.0f, run);
        sideUV.emplace_back(depthU, run);
        run += static_cast<float>(krExtendedLength(nextFront - front)) / 800.0f;
    }
    // close on the first pair; its normal adds the last edge's once more
    const glm::vec3 closing = glm::cross(points[0] - backPoints[0], points[0] - points[n - 1]) + normal;
    sideVertices.push_back(points[0]);
    sideVertices.push_back(backPoints[0]);
    sideNormals.push_back(closing);
    sideNormals.push_back(closing);
    sideUV.emplace_back(0.0f, run);
    sideUV.emplace_back(depthU, run);
}

Character3D::Character3D(const Character& character) : code(character.code), character(character) {}
