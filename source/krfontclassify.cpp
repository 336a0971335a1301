// Vertex classification and the sweep that adds the diagonals.

#include "krfont.h"

#include "krgeometricfunctions.h"

#include <cmath>

namespace {

// These are long double so they compare directly with krAngleOfCosine's result. They are 150, 45,
// 210 and 360 degrees.
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kFiveSixthsPi = 5.0L * kPi / 6.0L;
constexpr long double kQuarterPi = kPi / 4.0L;
constexpr long double kSevenSixthsPi = 7.0L * kPi / 6.0L;
constexpr long double kTwoPi = 2.0L * kPi;

// p comes later in the sweep than cur.
inline bool isAfter(const glm::vec3& p, const glm::vec3& cur)
{
    return p.y < cur.y || (p.y == cur.y && p.x > cur.x);
}

// p comes earlier in the sweep than cur.
inline bool isBefore(const glm::vec3& p, const glm::vec3& cur)
{
    return p.y > cur.y || (p.y == cur.y && p.x < cur.x);
}

} // namespace

// Regular vertices get null here, so addRecord files them only in their vertex list.
std::vector<glm::vec3>* Character3D::pointsOf(KRVertexType type)
{
    switch (type) {
    case KRVertexType::Start: return &startPoints;
    case KRVertexType::End: return &endPoints;
    case KRVertexType::Split: return &splitPoints;
    case KRVertexType::Merge: return &mergePoints;
    case KRVertexType::Convex: return &convexPoints;
    case KRVertexType::Dormant: return &dormantPoints;
    case KRVertexType::Cross: return &crossPoints;
    default: return nullptr; // regular vertices have no position list
    }
}

std::vector<KRVertice>* Character3D::verticesOf(KRVertexType type)
{
    switch (type) {
    case KRVertexType::Start: return &startVertices;
    case KRVertexType::End: return &endVertices;
    case KRVertexType::Split: return &splitVertices;
    case KRVertexType::Merge: return &mergeVertices;
    case KRVertexType::Convex: return &convexVertices;
    case KRVertexType::Dormant: return &dormantVertices;
    case KRVertexType::Cross: return &crossVertices;
    case KRVertexType::Regular: return &regularVertices;
    default: return nullptr;
    }
}

// z is forced to 0. Each record goes to its type's position list if there is one, to its type's
// vertex list, and to leftPriorityVertices.
void Character3D::addRecord(const glm::vec3& point, KRVertexType type, std::uint64_t contourIndex)
{
    const glm::vec3 position(point.x, point.y, 0.0f);
    if (std::vector<glm::vec3>* list = pointsOf(type))
        list->push_back(position);
    verticesOf(type)->push_back(KRVertice{position, type, contourIndex});
    leftPriorityVertices.push_back(KRLeftPriorityVertice{position, type, contourIndex});
}

// Runs once per contour, but the inside probe tests against the edges of the whole glyph, so holes
// affect the result. Contours with one point or none add nothing.
void Character3D::identifyTypeOfVertices(const Contour& contour, std::uint64_t contourIndex)
{
    const std::vector<glm::vec3>& p = contour.points;
    const std::size_t n = p.size();
    if (n <= 1)
        return;

    // It starts as NaN, which compares unequal to everything, so the first step adds no cross
    // record.
    glm::vec2 last(krNaN, krNaN); // the vertex visited in the previous step
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 prev(p[i == 0 ? n - 1 : i - 1].x, p[i == 0 ? n - 1 : i - 1].y, 0.0f);
        const glm::vec3 cur(p[i].x, p[i].y, 0.0f);
        const glm::vec3 next(p[(i + 1) % n].x, p[(i + 1) % n].y, 0.0f);

        // A cross record for the previous vertex when it lies at the
        // contour's extreme x; withdrawn again below for some classes of cur.
        bool tentativeCross = false;
        if (last.x == contour.minX || last.x == contour.maxX) {
            addRecord(glm::vec3(last, 0.0f), KRVertexType::Cross, contourIndex);
            tentativeCross = true;
        }
        last = glm::vec2(cur.x, cur.y);

        // theta is the angle at cur between the edges running to prev and to next.
        const float c = krCosine(cur - prev, cur - next);
        const long double theta = krAngleOfCosine(c);

        // a probe in the corner at cur, close to the edge towards prev
        const glm::vec3 q1 = cur + 0.1f * (prev - cur);
        const glm::vec3 q2 = cur + 0.1f * (next - cur);
        const glm::vec3 probe = q1 + 0.1f * (q2 - q1);
        const bool inside = isPointInsidePolygon(glm::vec3(probe.x, probe.y, 0.0f), edges);

        const bool bothAfter = isAfter(prev, cur) && isAfter(next, cur);
        const bool bothBefore = isBefore(prev, cur) && isBefore(next, cur);
        KRVertexType type = KRVertexType::Regular;
        if (inside) {
            if (bothAfter && theta < kPi)
                type = KRVertexType::Start;
            else if (bothBefore && theta < kPi)
                type = KRVertexType::End;
            else if (kQuarterPi < theta && theta < kFiveSixthsPi)
                type = KRVertexType::Dormant;
        } else {
            // kPi + theta > kPi holds for any positive theta. Convex requires 2pi - theta >=
            // 7pi/6, that is theta <= 5pi/6.
            if (bothAfter && kPi + theta > kPi)
                type = KRVertexType::Split;
            else if (bothBefore && kPi + theta > kPi)
                type = KRVertexType::Merge;
            else if (kTwoPi - theta >= kSevenSixthsPi)
                type = KRVertexType::Convex;
        }

        addRecord(cur, type, contourIndex);
        // A dormant vertex is also filed as regular.
        if (type == KRVertexType::Dormant)
            addRecord(cur, KRVertexType::Regular, contourIndex);

        const bool withdraws = type == KRVertexType::Start || type == KRVertexType::End ||
                               type == KRVertexType::Split || type == KRVertexType::Merge ||
                               type == KRVertexType::Dormant;
        // cur is never classified as Cross, so the last cross entry is the tentative one. Its
        // leftPriorityVertices entry stays.
        if (tentativeCross && withdraws) {
            crossPoints.pop_back();
            crossVertices.pop_back();
        }
    }
}

void Character3D::createBridges()
{
    // Every class except Regular is queued, and queue.first() decides the order in which they are
    // handled.
    KRVerticeSet queue(startVertices);
    for (const std::vector<KRVertice>* list :
         {&splitVertices, &mergeVertices, &convexVertices, &endVertices, &dormantVertices, &crossVertices}) {
        for (const KRVertice& vertex : *list)
            queue.insert(vertex);
    }
    KRVerticeSet active;
    std::vector<KREdge> diagonals;

    while (!queue.empty()) {
        const KRVertice v = queue.first();
        queue.removeFirst();
        switch (v.vertexType) {
        case KRVertexType::Start:
        case KRVertexType::End:
        case KRVertexType::Dormant:
        case KRVertexType::Cross:
            active.insert(v);
            break;
        case KRVertexType::Split: {
            // A failed search returns a vertex with NaN x, and then no diagonal is added.
            const KRVertice w = findSuitableVertexForSplit(v, edges, diagonals, active);
            if (!std::isnan(w.position.x)) {
                active.remove(w);
                active.remove(v);
                diagonals.push_back(KREdge{v.position, w.position});
            }
            break;
        }
        case KRVertexType::Merge: {
            // The partner comes from the vertices still queued; it is moved into active without
            // being processed on its own turn.
            const KRVertice w = findSuitableVertexForMerge(v, edges, diagonals, queue);
            if (!std::isnan(w.position.x)) {
                diagonals.push_back(KREdge{v.position, w.position});
                queue.remove(w);
                active.insert(w);
            }
            break;
        }
        case KRVertexType::Convex: {
            const KRVertice w = findSuitableVertexForConvex(v, edges, diagonals, active, queue);
            active.insert(v);
            if (!std::isnan(w.position.x)) {
                diagonals.push_back(KREdge{v.position, w.position});
                queue.remove(w);
                active.remove(w);
            }
            break;
        }
        default:
            break; // regular vertices are never queued
        }
    }

    // Each diagonal becomes a line of two vertices followed by a strip restart. Example: the
    // second diagonal gives indices 2, 3, restart.
    std::uint32_t k = 0;
    for (const KREdge& diagonal : diagonals) {
        bridgeVertices.push_back(diagonal.p1);
        bridgeVertices.push_back(diagonal.p2);
        bridgeIndices.push_back(k);
        bridgeIndices.push_back(k + 1);
        bridgeIndices.push_back(krStripRestart);
        k += 2;
    }

    const std::size_t made = diagonals.size();
    // Reversed copies let the walk follow each diagonal in both directions. The reserve keeps
    // diagonals[i] valid while push_back grows the same vector.
    diagonals.reserve(2 * made);
    for (std::size_t i = 0; i < made; ++i)
        diagonals.push_back(KREdge{diagonals[i].p2, diagonals[i].p1});

    detachPolygon(diagonals);

    // The front face faces +z, with UVs set to position / 1000. The back face is a copy at z =
    // -100.5 whose normals keep x and y and set z to -1.
    frontNormals.assign(frontVertices.size(), glm::vec3(0.0f, 0.0f, 1.0f));
    frontUV.clear();
    backVertices.clear();
    frontUV.reserve(frontVertices.size());
    backVertices.reserve(frontVertices.size());
    for (const glm::vec3& front : frontVertices) {
        frontUV.emplace_back(front.x / 1000.0f, front.y / 1000.0f);
        backVertices.emplace_back(front.x, front.y, -100.5f);
    }
    backNormals.clear();
    backNormals.reserve(frontNormals.size());
    for (const glm::vec3& normal : frontNormals)
        backNormals.emplace_back(normal.x, normal.y, -1.0f);
}
