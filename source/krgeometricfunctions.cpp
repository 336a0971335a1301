#include "krgeometricfunctions.h"

#include <cmath>

namespace {

inline float cross2(float ux, float uy, float wx, float wy) { return ux * wy - uy * wx; }

bool rayCrossingsOdd(const glm::vec3& from, const std::vector<KREdge>& edges)
{
    const KREdge ray{from, glm::vec3(from.x + 10000.0f, from.y, from.z)};
    bool odd = false;
    for (const KREdge& edge : edges) {
        if (findSegmentIntersection(ray, edge))
            odd = !odd;
    }
    return odd;
}

// Single-precision squares, extended sum and root, then double, then float.
float searchDistance(const glm::vec3& a, const glm::vec3& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    const float sx = dx * dx;
    const float sy = dy * dy;
    const float sz = dz * dz;
    const long double sum = static_cast<long double>(sx) + sy + sz;
    return static_cast<float>(static_cast<double>(std::sqrt(sum)));
}

enum class VerticalRule { NotBelow, NotAbove, None };

// The search shared by the three nearest-vertex functions.
KRVertice nearestSuitable(const KRVertice& v, const std::vector<KREdge>& edges,
                          const std::vector<KREdge>& diagonals, const KRVerticeSet& candidates,
                          KRVertexType excludedA, KRVertexType excludedB, VerticalRule rule)
{
    float best = 1e6f;
    KRVertice result;
    for (const KRVertice& w : candidates) {
        if (w.vertexType == excludedA || w.vertexType == excludedB)
            continue;
        if (rule == VerticalRule::NotBelow && !(w.position.y >= v.position.y))
            continue;
        if (rule == VerticalRule::NotAbove && !(w.position.y <= v.position.y))
            continue;
        if (w.position == v.position)
            continue;
        const float dist = searchDistance(v.position, w.position);
        if (!(dist < best))
            continue;
        const glm::vec3 mid = v.position + (w.position - v.position) * 0.5f;
        if (!isPointInsidePolygonNew(mid, edges))
            continue;
        const KREdge diagonal{v.position, w.position};
        if (isSegmentIntersectAnyKREdge(diagonal, edges) || isSegmentIntersectAnyKREdge(diagonal, diagonals))
            continue;
        result = w;
        best = dist;
    }
    return result;
}

} // namespace

bool findSegmentIntersection(const KREdge& a, const KREdge& b)
{
    const float rx = a.p2.x - a.p1.x, ry = a.p2.y - a.p1.y;
    const float sx = b.p2.x - b.p1.x, sy = b.p2.y - b.p1.y;
    const float dx = b.p1.x - a.p1.x, dy = b.p1.y - a.p1.y;
    const float den = cross2(rx, ry, sx, sy);
    if (std::fabs(static_cast<double>(den)) < EPS)
        return false;
    const float t = cross2(dx, dy, sx, sy) / den;
    const float u = cross2(dx, dy, rx, ry) / den;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

bool isPointInsidePolygon(const glm::vec3& point, const std::vector<KREdge>& edges)
{
    return rayCrossingsOdd(point, edges);
}

bool isPointInsidePolygonNew(const glm::vec3& point, const std::vector<KREdge>& edges)
{
    return rayCrossingsOdd(glm::vec3(point.x, point.y + 2.5f, point.z), edges);
}

bool isSegmentIntersectAnyKREdge(const KREdge& segment, const std::vector<KREdge>& edges)
{
    const glm::vec3 d = segment.p2 - segment.p1;
    const KREdge trimmed{segment.p1 + 0.001f * d, segment.p1 + 0.999f * d};
    for (const KREdge& edge : edges) {
        if (edge.p1 == segment.p1 && edge.p2 == segment.p2)
            return true;
        if (edge.p1 == segment.p2 && edge.p2 == segment.p1)
            return true;
        if (findSegmentIntersection(trimmed, edge))
            return true;
    }
    return false;
}

KRVertice findSuitableVertexForSplit(const KRVertice& v, const std::vector<KREdge>& edges,
                                     const std::vector<KREdge>& diagonals, const KRVerticeSet& candidates)
{
    return nearestSuitable(v, edges, diagonals, candidates, KRVertexType::Merge, KRVertexType::Merge,
                           VerticalRule::NotBelow);
}

KRVertice findSuitableVertexForMerge(const KRVertice& v, const std::vector<KREdge>& edges,
                                     const std::vector<KREdge>& diagonals, const KRVerticeSet& candidates)
{
    return nearestSuitable(v, edges, diagonals, candidates, KRVertexType::Split, KRVertexType::Split,
                           VerticalRule::NotAbove);
}

KRVertice findSuitableVertexForConvex(const KRVertice& v, const std::vector<KREdge>& edges,
                                      const std::vector<KREdge>& diagonals, KRVerticeSet& candidates,
                                      const KRVerticeSet& extra)
{
    for (const KRVertice& vertex : extra)
        candidates.insert(vertex);
    return nearestSuitable(v, edges, diagonals, candidates, KRVertexType::Cross, KRVertexType::Convex,
                           VerticalRule::None);
}

long double krExtendedLength(const glm::vec3& d)
{
    const float sx = d.x * d.x;
    const float sy = d.y * d.y;
    const float sz = d.z * d.z;
    return std::sqrt(static_cast<long double>(sx) + sy + sz);
}

float krCosine(const glm::vec3& a, const glm::vec3& b)
{
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const long double c = static_cast<long double>(dot) / (krExtendedLength(a) * krExtendedLength(b));
    return static_cast<float>(static_cast<double>(c));
}

long double krAngleOfCosine(float c)
{
    const long double cl = c;
    return std::atan2(std::sqrt(1.0L - cl * cl), cl);
}
