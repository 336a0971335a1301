/*
 * Tests the geometric helpers used to triangulate glyph outlines: segment intersection, two
 * point-in-polygon variants, segment-against-edge-list checks, the searches that pick a vertex to
 * join to a split, merge or convex vertex, and the long-double precision helpers. Edges and
 * vertices are built in the z = 0 plane, and ring closes a point list into a polygon. The square
 * and a U shape with a notch serve as outlines. Where no vertex is found, the search returns a
 * vertex whose x is NaN.
 */
#include "krgeometricfunctions.h"

#include "krglmprint.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

KREdge edge(float x1, float y1, float x2, float y2)
{
    return KREdge{glm::vec3(x1, y1, 0), glm::vec3(x2, y2, 0)};
}

// Type defaults to Regular; the searches below filter candidates by it.
KRVertice vertex(float x, float y, KRVertexType type = KRVertexType::Regular)
{
    return KRVertice{glm::vec3(x, y, 0), type, 0};
}

// The closed ring over the points.
std::vector<KREdge> ring(const std::vector<glm::vec2>& points)
{
    std::vector<KREdge> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo wraps the last point to the first, so the ring is closed; the square gives
        // four edges.
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        out.push_back(edge(a.x, a.y, b.x, b.y));
    }
    return out;
}

const std::vector<KREdge> kSquare = ring({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

struct SegmentCase {
    const char* name;
    KREdge a, b;
    bool meet;
};

// Each case runs in both argument orders, so the result must not depend on which segment comes
// first.
TEST(KRGeometry, FindSegmentIntersection)
{
    const float nan = krNaN;
    // Shared and touching ends count as meeting, collinear overlap does not; in the "beyond the
    // end" case the lines cross at about (10.12,10.12), just past (10,10).
    const SegmentCase cases[] = {
        {"crossing", edge(0, 0, 10, 10), edge(0, 10, 10, 0), true},
        {"shared end point", edge(0, 0, 10, 0), edge(10, 0, 10, 10), true},
        {"touching inside the other", edge(0, 0, 10, 0), edge(5, 0, 5, 10), true},
        {"apart", edge(0, 0, 10, 0), edge(11, -1, 11, 1), false},
        {"would meet beyond the end", edge(0, 0, 10, 10), edge(20, 0, 0, 20.5f), false},
        {"parallel", edge(0, 0, 10, 0), edge(0, 1, 10, 1), false},
        {"collinear overlapping", edge(0, 0, 10, 0), edge(5, 0, 15, 0), false},
        {"identical", edge(0, 0, 10, 0), edge(0, 0, 10, 0), false},
        {"not-a-number end point", edge(0, 0, 10, 10), edge(nan, 10, 10, 0), false},
    };
    for (const SegmentCase& c : cases) {
        EXPECT_EQ(findSegmentIntersection(c.a, c.b), c.meet) << c.name;
        EXPECT_EQ(findSegmentIntersection(c.b, c.a), c.meet) << c.name << " (swapped)";
    }
}

struct InsideCase {
    const char* name;
    glm::vec3 point;
    bool inside, insideNew;
};

TEST(KRGeometry, PointInsidePolygonEvenOdd)
{
    // Each case gives the answer of both variants; they differ only for the points on, just under
    // and below the square's edges.
    const InsideCase cases[] = {
        {"centre", {50, 50, 0}, true, true},
        {"left of the square", {-10, 50, 0}, false, false},
        {"right of the square", {110, 50, 0}, false, false},
        // on the top edge: the collinear top edge never counts, the right one does
        {"on the top edge", {50, 100, 0}, true, false},
        {"just under the top", {50, 99, 0}, true, false},
        {"below, probe 2.5 higher inside", {50, -1, 0}, false, true},
        {"not-a-number", {krNaN, 50, 0}, false, false},
    };
    for (const InsideCase& c : cases) {
        EXPECT_EQ(isPointInsidePolygon(c.point, kSquare), c.inside) << c.name;
        EXPECT_EQ(isPointInsidePolygonNew(c.point, kSquare), c.insideNew) << c.name;
    }
    // An empty edge list gives no crossings, so no point is inside.
    EXPECT_FALSE(isPointInsidePolygon({50, 50, 0}, {}));
    // a ray through a vertex counts both edges that meet there: the centre of
    // the diamond sees two crossings at (20, 0) and tests outside
    const std::vector<KREdge> diamond = ring({{0, 0}, {10, -10}, {20, 0}, {10, 10}});
    EXPECT_FALSE(isPointInsidePolygon({10, 0, 0}, diamond));
    EXPECT_TRUE(isPointInsidePolygon({10, 1, 0}, diamond));
}

TEST(KRGeometry, SegmentIntersectAnyEdge)
{
    // meeting only at an end point does not count
    EXPECT_FALSE(isSegmentIntersectAnyKREdge(edge(0, 0, 10, 0), {edge(10, 0, 10, 10)}));
    EXPECT_TRUE(findSegmentIntersection(edge(0, 0, 10, 0), edge(10, 0, 10, 10)));
    // the segment itself or reversed in the list counts, nothing else touched
    EXPECT_TRUE(isSegmentIntersectAnyKREdge(edge(0, 0, 10, 0), {edge(50, 50, 60, 60), edge(0, 0, 10, 0)}));
    EXPECT_TRUE(isSegmentIntersectAnyKREdge(edge(0, 0, 10, 0), {edge(10, 0, 0, 0)}));
    // a crossing inside the segment
    EXPECT_TRUE(isSegmentIntersectAnyKREdge(edge(0, 0, 10, 0), {edge(5, -1, 5, 1)}));
    // collinear overlap is not a crossing
    EXPECT_FALSE(isSegmentIntersectAnyKREdge(edge(0, 0, 10, 0), {edge(5, 0, 20, 0)}));
    EXPECT_FALSE(isSegmentIntersectAnyKREdge(edge(0, 0, 10, 0), {}));
}

// A U shape: the notch between x 40 and 60 reaches down to y 50.
const std::vector<KREdge> kU = ring({{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 50}, {40, 50}, {40, 100}, {0, 100}});

// The split vertex (50,20) sits below the notch; (40,50) and (60,50) are both sqrt(1000) away.
TEST(KRGeometry, SplitSearchNearestNotBelowFirstOfEqualsWins)
{
    const KRVertice v = vertex(50, 20, KRVertexType::Split);
    // (40, 50) and (60, 50) are equally far; (40, 50) comes first in the sweep
    const KRVerticeSet candidates({vertex(60, 50), vertex(40, 50), vertex(0, 100)});
    const KRVertice w = findSuitableVertexForSplit(v, kU, {}, candidates);
    EXPECT_EQ(w.position, glm::vec3(40, 50, 0));
}

TEST(KRGeometry, SplitSearchRules)
{
    const KRVertice v = vertex(50, 20, KRVertexType::Split);
    struct Case {
        const char* name;
        KRVerticeSet candidates;
        std::vector<KREdge> diagonals;
        glm::vec2 expected; // NaN x: none
    };
    // Rejections: the segment to (50,100) has its mid-point (50,60) in the notch; the one to
    // (60,100) crosses the notch floor at about (53.75,50); the existing diagonal is listed in
    // reverse.
    const Case cases[] = {
        {"at v's position", KRVerticeSet({vertex(50, 20)}), {}, {krNaN, 0}},
        {"below v", KRVerticeSet({vertex(50, 10)}), {}, {krNaN, 0}},
        {"level with v", KRVerticeSet({vertex(20, 20)}), {}, {20, 20}},
        {"merge excluded", KRVerticeSet({vertex(40, 50, KRVertexType::Merge), vertex(0, 100)}), {}, {0, 100}},
        {"midpoint outside", KRVerticeSet({vertex(50, 100)}), {}, {krNaN, 0}},
        {"crosses an outline edge", KRVerticeSet({vertex(60, 100)}), {}, {krNaN, 0}},
        {"crosses a diagonal", KRVerticeSet({vertex(40, 50)}), {edge(30, 30, 60, 30)}, {krNaN, 0}},
        {"is a diagonal already", KRVerticeSet({vertex(40, 50)}), {edge(40, 50, 50, 20)}, {krNaN, 0}},
        {"a million units away", KRVerticeSet({vertex(50, 2e6f)}), {}, {krNaN, 0}},
        {"empty", KRVerticeSet(), {}, {krNaN, 0}},
    };
    for (const Case& c : cases) {
        const KRVertice w = findSuitableVertexForSplit(v, kU, c.diagonals, c.candidates);
        // NaN never compares equal, so "none" is checked with isnan instead of EXPECT_EQ.
        if (std::isnan(c.expected.x))
            EXPECT_TRUE(std::isnan(w.position.x)) << c.name;
        else
            EXPECT_EQ(glm::vec2(w.position), c.expected) << c.name;
    }
}

TEST(KRGeometry, MergeSearchNotAboveSplitExcluded)
{
    // v at the notch bottom looks down
    const KRVertice v = vertex(40, 50, KRVertexType::Merge);
    // From (40,50), (0,100) is above and (40,45) is a split; of the rest, (30,10) is about 41.2
    // away and (80,20) 50, so (30,10) wins.
    const KRVerticeSet candidates({vertex(0, 100), vertex(40, 45, KRVertexType::Split), vertex(30, 10), vertex(80, 20)});
    const KRVertice w = findSuitableVertexForMerge(v, kU, {}, candidates);
    EXPECT_EQ(glm::vec2(w.position), glm::vec2(30, 10));
}

TEST(KRGeometry, ConvexSearchInsertsExtraForGoodAndExcludesCrossAndConvex)
{
    const KRVertice v = vertex(40, 50, KRVertexType::Convex);
    KRVerticeSet active({vertex(20, 60, KRVertexType::Cross), vertex(45, 55, KRVertexType::Convex)});
    const KRVerticeSet queue({vertex(35, 40), vertex(0, 0), vertex(20, 60, KRVertexType::Start)});
    // (35,40) is about 11.2 away; the nearer (45,55) is convex and (20,60) is a cross vertex, both
    // excluded.
    const KRVertice w = findSuitableVertexForConvex(v, kU, {}, active, queue);
    EXPECT_EQ(glm::vec2(w.position), glm::vec2(35, 40));
    // the queue's vertices stay in the candidates; the present cross record is kept
    EXPECT_EQ(active.size(), 4u);
    EXPECT_TRUE(active.contains(vertex(0, 0)));
    EXPECT_TRUE(active.contains(vertex(35, 40)));
    for (const KRVertice& a : active) {
        if (a.position.x == 20.0f) {
            EXPECT_EQ(a.vertexType, KRVertexType::Cross);
        }
    }

    // also when nothing qualifies
    KRVerticeSet none;
    const KRVertice nothing =
        findSuitableVertexForConvex(v, kU, {}, none, KRVerticeSet({vertex(45, 55, KRVertexType::Convex)}));
    EXPECT_TRUE(std::isnan(nothing.position.x));
    // The queue's convex vertex is still inserted into the empty set, though it is not chosen.
    EXPECT_EQ(none.size(), 1u);
}

TEST(KRGeometry, PrecisionHelpers)
{
    EXPECT_EQ(krExtendedLength({3, 4, 0}), 5.0L);
    EXPECT_EQ(krCosine({1, 0, 0}, {0, 1, 0}), 0.0f);
    // Compared exactly with std::atan2 in long double: cosine 0 gives the angle of (0,1) and
    // cosine -1 that of (-1,0).
    EXPECT_EQ(krAngleOfCosine(0.0f), std::atan2(1.0L, 0.0L));
    EXPECT_EQ(krAngleOfCosine(-1.0f), std::atan2(0.0L, -1.0L));
    // A zero-length vector makes the cosine NaN, and the angle stays NaN.
    EXPECT_TRUE(std::isnan(krAngleOfCosine(krCosine({0, 0, 0}, {1, 0, 0}))));
}

} // namespace
