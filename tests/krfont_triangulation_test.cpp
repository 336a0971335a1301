#include "krfont.h"
#include "krglmprint.h"
#include "krstripcheck.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Outline = std::vector<glm::vec2>;

const Outline kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const Outline kOuter{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
const Outline kHole{{30, 30}, {70, 30}, {70, 70}, {30, 70}};

// Only the edges and contours set up, nothing classified yet.
Character3D withEdges(const std::vector<Outline>& outlines)
{
    Character3D glyph{Character{}};
    for (const Outline& outline : outlines) {
        const Contour contour = krMakeContour(outline);
        glyph.edges.insert(glyph.edges.end(), contour.edges.begin(), contour.edges.end());
        glyph.contours.push_back(contour);
    }
    return glyph;
}

void classifyAll(Character3D& glyph)
{
    for (std::size_t i = 0; i < glyph.contours.size(); ++i)
        glyph.identifyTypeOfVertices(glyph.contours[i], i);
}

std::vector<glm::vec2> xy(const std::vector<KRVertice>& list)
{
    std::vector<glm::vec2> out;
    for (const KRVertice& v : list)
        out.emplace_back(v.position);
    return out;
}

std::vector<glm::vec2> xy(const std::vector<glm::vec3>& list)
{
    std::vector<glm::vec2> out;
    for (const glm::vec3& p : list)
        out.emplace_back(p);
    return out;
}

std::vector<glm::vec2> sorted(std::vector<glm::vec2> points)
{
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return points;
}

std::vector<glm::vec2> stripVertices(const Character3D& glyph, std::size_t strip)
{
    std::vector<glm::vec2> out;
    std::size_t at = 0;
    for (const std::uint32_t index : glyph.stripIndices) {
        if (index == krStripRestart)
            ++at;
        else if (at == strip)
            out.emplace_back(glyph.frontVertices.at(index));
    }
    return out;
}

std::size_t stripCount(const Character3D& glyph)
{
    return static_cast<std::size_t>(std::count(glyph.stripIndices.begin(), glyph.stripIndices.end(), krStripRestart));
}

KREdge edge(glm::vec2 a, glm::vec2 b)
{
    return KREdge{glm::vec3(a, 0.0f), glm::vec3(b, 0.0f)};
}

// ---------------------------------------------------------------------------
// Classification

TEST(Classification, SquareStartEndDormantAndWithdrawnCrosses)
{
    Character3D glyph = withEdges({kSquare});
    classifyAll(glyph);
    EXPECT_EQ(xy(glyph.startVertices), (std::vector<glm::vec2>{{0, 100}}));
    EXPECT_EQ(xy(glyph.endVertices), (std::vector<glm::vec2>{{100, 0}}));
    EXPECT_EQ(xy(glyph.dormantVertices), (std::vector<glm::vec2>{{0, 0}, {100, 100}}));
    EXPECT_EQ(xy(glyph.regularVertices), (std::vector<glm::vec2>{{0, 0}, {100, 100}}));
    EXPECT_TRUE(glyph.splitVertices.empty() && glyph.mergeVertices.empty() && glyph.convexVertices.empty());
    // three tentative cross records, all withdrawn; their left-priority entries stay
    EXPECT_TRUE(glyph.crossVertices.empty());
    EXPECT_TRUE(glyph.crossPoints.empty());
    ASSERT_EQ(glyph.leftPriorityVertices.size(), 9u);
    std::vector<std::string> words;
    for (const KRLeftPriorityVertice& v : glyph.leftPriorityVertices)
        words.emplace_back(krVertexTypeWord(v.vertexType));
    EXPECT_EQ(words, (std::vector<std::string>{"dormant", "regular", "cross", "end", "cross", "dormant",
                                               "regular", "cross", "start"}));
    EXPECT_EQ(xy(glyph.startPoints), (std::vector<glm::vec2>{{0, 100}}));
    EXPECT_EQ(xy(glyph.dormantPoints), (std::vector<glm::vec2>{{0, 0}, {100, 100}}));
}

TEST(Classification, SquareWithSquareHole)
{
    Character3D glyph = withEdges({kOuter, kHole});
    classifyAll(glyph);
    EXPECT_EQ(xy(glyph.startVertices), (std::vector<glm::vec2>{{0, 100}}));
    EXPECT_EQ(xy(glyph.endVertices), (std::vector<glm::vec2>{{100, 0}}));
    EXPECT_EQ(xy(glyph.dormantVertices), (std::vector<glm::vec2>{{0, 0}, {100, 100}}));
    EXPECT_EQ(xy(glyph.regularVertices), (std::vector<glm::vec2>{{0, 0}, {100, 100}}));
    EXPECT_EQ(xy(glyph.splitVertices), (std::vector<glm::vec2>{{30, 70}}));
    EXPECT_EQ(xy(glyph.mergeVertices), (std::vector<glm::vec2>{{70, 30}}));
    EXPECT_EQ(xy(glyph.convexVertices), (std::vector<glm::vec2>{{30, 30}, {70, 70}}));
    // the cross record of (70, 30) stays: it was made in the step of the convex (70, 70)
    ASSERT_EQ(glyph.crossVertices.size(), 1u);
    EXPECT_EQ(glm::vec2(glyph.crossVertices[0].position), glm::vec2(70, 30));
    EXPECT_EQ(glyph.crossVertices[0].contourIndex, 1u);
    EXPECT_EQ(xy(glyph.crossPoints), (std::vector<glm::vec2>{{70, 30}}));
    EXPECT_EQ(glyph.splitVertices[0].contourIndex, 1u);
    EXPECT_EQ(glyph.startVertices[0].contourIndex, 0u);
    EXPECT_EQ(glyph.splitVertices[0].vertexType, KRVertexType::Split);
}

TEST(Classification, CrossKeptAfterRegularSuccessorNeverForTheLastPoint)
{
    // (100, 0) is at the largest x and followed by a straight (regular) vertex
    Character3D glyph = withEdges({{{0, 0}, {100, 0}, {100, 50}, {100, 100}, {0, 100}}});
    classifyAll(glyph);
    EXPECT_EQ(xy(glyph.crossVertices), (std::vector<glm::vec2>{{100, 0}}));
    EXPECT_EQ(xy(glyph.endVertices), (std::vector<glm::vec2>{{100, 0}}));
    EXPECT_EQ(xy(glyph.regularVertices), (std::vector<glm::vec2>{{0, 0}, {100, 50}, {100, 100}}));

    // only the contour's last point lies at an extreme x: no cross record at all
    Character3D last = withEdges({{{10, 0}, {60, 100}, {100, 20}}});
    last.contours[0].minX = 0.0f; // a control point further left
    classifyAll(last);
    for (const KRLeftPriorityVertice& v : last.leftPriorityVertices)
        EXPECT_NE(v.vertexType, KRVertexType::Cross);
    EXPECT_EQ(last.leftPriorityVertices.empty(), false);
}

TEST(Classification, ExactFortyFiveDegreeCornerIsDormant)
{
    // The corner at (100, 50) is 45 degrees. Its cosine, divided out in
    // extended precision and rounded to single, lies just below cos(pi/4),
    // so the angle lies just above pi/4; computed in single precision
    // throughout it would fall below and the corner would be regular only.
    Character3D glyph = withEdges({{{60, 50}, {100, 50}, {83, 33}}});
    classifyAll(glyph);
    EXPECT_EQ(xy(glyph.dormantVertices), (std::vector<glm::vec2>{{100, 50}}));
    EXPECT_EQ(xy(glyph.regularVertices), (std::vector<glm::vec2>{{100, 50}}));
    EXPECT_EQ(xy(glyph.startVertices), (std::vector<glm::vec2>{{60, 50}}));
    EXPECT_EQ(xy(glyph.endVertices), (std::vector<glm::vec2>{{83, 33}}));
}

TEST(Classification, OnePointOrRepeatedPoint)
{
    Character3D one = withEdges({{{5, 5}}});
    classifyAll(one);
    EXPECT_TRUE(one.leftPriorityVertices.empty());

    // a zero-length edge makes the angle not-a-number: both its ends are regular
    Character3D repeated = withEdges({{{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}});
    classifyAll(repeated);
    EXPECT_EQ(xy(repeated.regularVertices),
              (std::vector<glm::vec2>{{0, 0}, {100, 0}, {100, 0}, {100, 100}}));
    EXPECT_TRUE(repeated.endVertices.empty());
}

// ---------------------------------------------------------------------------
// Sweep with diagonals

TEST(Sweep, RectangleHasNoDiagonalsAndOneStrip)
{
    const Character3D glyph = krBuildCharacter3D({{{0, 0}, {200, 0}, {200, 100}, {0, 100}}});
    EXPECT_TRUE(glyph.bridgeVertices.empty());
    EXPECT_TRUE(glyph.bridgeIndices.empty());
    // corners V0..V3 are the edges' end points; all right angles, so s = 0
    EXPECT_EQ(xy(glyph.frontVertices), (std::vector<glm::vec2>{{200, 0}, {200, 100}, {0, 0}, {0, 100}}));
    EXPECT_EQ(glyph.stripIndices, (std::vector<std::uint32_t>{0, 1, 2, 3, 0xFFFF}));
}

TEST(Sweep, SquareWithHoleDiagonalsInOrder)
{
    const Character3D glyph = krBuildCharacter3D({kOuter, kHole});
    EXPECT_EQ(xy(glyph.bridgeVertices), (std::vector<glm::vec2>{{30, 70}, {0, 100}, {70, 70}, {100, 100},
                                                                 {30, 30}, {0, 0}, {70, 30}, {100, 0}}));
    EXPECT_EQ(glyph.bridgeIndices,
              (std::vector<std::uint32_t>{0, 1, 0xFFFF, 2, 3, 0xFFFF, 4, 5, 0xFFFF, 6, 7, 0xFFFF}));
}

TEST(Sweep, SquareWithHoleFourTrapezoidsAndDerivedLists)
{
    const Character3D glyph = krBuildCharacter3D({kOuter, kHole});
    ASSERT_EQ(stripCount(glyph), 4u);
    EXPECT_EQ(stripVertices(glyph, 0), (std::vector<glm::vec2>{{0, 100}, {30, 70}, {0, 0}, {30, 30}}));
    const std::vector<glm::vec2> loops[] = {
        {{0, 0}, {0, 100}, {30, 70}, {30, 30}},
        {{0, 100}, {100, 100}, {70, 70}, {30, 70}},
        {{100, 100}, {100, 0}, {70, 30}, {70, 70}},
        {{100, 0}, {0, 0}, {30, 30}, {70, 30}},
    };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(sorted(stripVertices(glyph, i)), sorted(loops[i])) << "loop " << i;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t s = 0; s < 4; ++s) {
        for (std::uint32_t k = 0; k < 4; ++k)
            indices.push_back(4 * s + k);
        indices.push_back(0xFFFF);
    }
    EXPECT_EQ(glyph.stripIndices, indices);

    const std::size_t n = glyph.frontVertices.size();
    ASSERT_EQ(n, 16u);
    ASSERT_EQ(glyph.frontNormals.size(), n);
    ASSERT_EQ(glyph.frontUV.size(), n);
    ASSERT_EQ(glyph.backVertices.size(), n);
    ASSERT_EQ(glyph.backNormals.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& f = glyph.frontVertices[i];
        EXPECT_EQ(glyph.frontNormals[i], glm::vec3(0, 0, 1));
        EXPECT_EQ(glyph.backNormals[i], glm::vec3(0, 0, -1));
        EXPECT_EQ(glyph.frontUV[i], glm::vec2(f.x / 1000.0f, f.y / 1000.0f));
        EXPECT_EQ(glyph.backVertices[i], glm::vec3(f.x, f.y, -100.5f));
    }

    const KRStripCoverage coverage = krStripCoverage(glyph);
    EXPECT_DOUBLE_EQ(coverage.outlineArea, 10000.0 - 1600.0);
    EXPECT_DOUBLE_EQ(coverage.coveredArea, coverage.outlineArea);
    EXPECT_NEAR(coverage.outsideArea, 0.0, 1e-9);
    EXPECT_EQ(coverage.triangles, 8u);
}

TEST(Sweep, QueueCopiedByAConvexVertexLetsALaterSplitReachAhead)
{
    // A U whose notch floor has a bump: from the split vertex (40, 50) only
    // (60, 50), later in the sweep, is reachable. Classes are set by hand.
    const KRVertice split{{40, 50, 0}, KRVertexType::Split, 0};
    const KRVertice cross{{60, 50, 0}, KRVertexType::Cross, 0};
    const KRVertice top{{100, 100, 0}, KRVertexType::Convex, 0};
    struct Case {
        const char* name;
        bool convexFirst;
        bool splitAlsoCross;
        std::vector<glm::vec2> bridges;
    };
    const Case cases[] = {
        {"after a convex vertex", true, false, {{40, 50}, {60, 50}}},
        {"queued once, as the class inserted first", true, true, {{40, 50}, {60, 50}}},
        {"no convex vertex: only visited vertices", false, false, {}},
    };
    for (const Case& c : cases) {
        Character3D glyph = withEdges(
            {{{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 50}, {50, 60}, {40, 50}, {40, 100}, {0, 100}}});
        glyph.splitVertices = {split};
        glyph.crossVertices = {cross};
        if (c.splitAlsoCross)
            glyph.crossVertices.push_back(KRVertice{split.position, KRVertexType::Cross, 0});
        if (c.convexFirst)
            glyph.convexVertices = {top};
        else
            glyph.startVertices = {KRVertice{top.position, KRVertexType::Start, 0}};
        glyph.createBridges();
        EXPECT_EQ(xy(glyph.bridgeVertices), c.bridges) << c.name;
    }
}

TEST(Sweep, WhatEachClassDoesToTheActiveSetAndTheQueue)
{
    // Inside a large square every vertex sees every other, so only the
    // sweep's bookkeeping decides where the diagonals go. Classes by hand.
    using K = KRVertexType;
    struct Case {
        const char* name;
        std::vector<std::pair<glm::vec2, KRVertexType>> vertices; // appended to the class lists in order
        std::vector<glm::vec2> bridges;
    };
    const Case cases[] = {
        {"a merge vertex's partner becomes active for a later split",
         {{{500, 800}, K::Merge}, {{500, 700}, K::Dormant}, {{520, 600}, K::Split}},
         {{500, 800}, {500, 700}, {520, 600}, {500, 700}}},
        {"a merge vertex itself does not become active",
         {{{500, 800}, K::Merge}, {{500, 700}, K::Dormant}, {{650, 780}, K::Convex}},
         {{500, 800}, {500, 700}, {650, 780}, {500, 700}}},
        {"a split vertex's partner leaves the active set",
         {{{500, 900}, K::Start}, {{900, 950}, K::Start}, {{500, 800}, K::Split}, {{600, 800}, K::Split}},
         {{500, 800}, {500, 900}, {600, 800}, {900, 950}}},
        // the convex vertex stays active; the split vertex copied into the
        // active set by it leaves again when it gets its own diagonal
        {"a convex vertex becomes active, a connected split vertex leaves",
         {{{100, 950}, K::Start}, {{500, 900}, K::Convex}, {{500, 850}, K::Dormant}, {{450, 500}, K::Split},
          {{460, 400}, K::Split}},
         {{500, 900}, {500, 850}, {450, 500}, {500, 900}, {460, 400}, {100, 950}}},
        {"a convex vertex's partner is never visited",
         {{{100, 950}, K::Start}, {{500, 900}, K::Convex}, {{500, 850}, K::Split}},
         {{500, 900}, {500, 850}}},
        {"a position both dormant and cross is queued as dormant",
         {{{500, 900}, K::Convex}, {{500, 800}, K::Dormant}, {{500, 800}, K::Cross}, {{500, 600}, K::Dormant}},
         {{500, 900}, {500, 800}}},
    };
    for (const Case& c : cases) {
        Character3D glyph = withEdges({{{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}});
        for (const auto& [position, type] : c.vertices) {
            const KRVertice v{glm::vec3(position, 0.0f), type, 0};
            switch (type) {
            case K::Start: glyph.startVertices.push_back(v); break;
            case K::Split: glyph.splitVertices.push_back(v); break;
            case K::Merge: glyph.mergeVertices.push_back(v); break;
            case K::Convex: glyph.convexVertices.push_back(v); break;
            case K::Dormant: glyph.dormantVertices.push_back(v); break;
            case K::Cross: glyph.crossVertices.push_back(v); break;
            default: FAIL() << c.name;
            }
        }
        glyph.createBridges();
        EXPECT_EQ(xy(glyph.bridgeVertices), c.bridges) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Walk and strips

TEST(Walk, LoopSizesGiveStripsOfAsManyVertices)
{
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        std::vector<std::uint32_t> indices;
    };
    const Case cases[] = {
        // the walk takes the only edge before its first step and never closes it
        {"one point", {{{5, 5}}}, {}},
        {"triangle", {{{0, 0}, {100, 0}, {0, 100}}}, {0, 1, 2, 0xFFFF}},
        {"pentagon", {{{0, 0}, {100, 0}, {130, 60}, {50, 120}, {-30, 60}}}, {0, 1, 2, 3, 4, 0xFFFF}},
        // two loops: the second strip's indices go on after the first's
        {"two squares", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}},
         {0, 1, 2, 3, 0xFFFF, 4, 5, 6, 7, 0xFFFF}},
        // a hole without diagonals: outline and hole are two loops, both filled
        {"hole, no diagonals", {kOuter, kHole}, {0, 1, 2, 3, 0xFFFF, 4, 5, 6, 7, 0xFFFF}},
    };
    for (const Case& c : cases) {
        Character3D glyph = withEdges(c.outlines);
        glyph.detachPolygon({});
        EXPECT_EQ(glyph.stripIndices, c.indices) << c.name;
        EXPECT_EQ(glyph.frontVertices.size(), c.indices.size() - stripCount(glyph)) << c.name;
    }
    Character3D pentagon = withEdges(cases[2].outlines);
    pentagon.detachPolygon({});
    EXPECT_EQ(krStripTriangles(pentagon).size(), 3u);
}

TEST(Walk, StripStartsAtTheSharpestCornerAndZigZags)
{
    // corners V(i) are edge end points: V0 (100, 0) V1 (130, 60) V2 (50, 120)
    // V3 (-30, 60) V4 (0, 0); the sharpest is V2
    Character3D glyph = withEdges({{{0, 0}, {100, 0}, {130, 60}, {50, 200}, {-30, 60}}});
    glyph.detachPolygon({});
    EXPECT_EQ(xy(glyph.frontVertices),
              (std::vector<glm::vec2>{{50, 200}, {-30, 60}, {130, 60}, {0, 0}, {100, 0}}));
}

TEST(Walk, EqualTurningAnglesTakeTheEarlierDiagonal)
{
    // The walk starts on (0,-10)->(0,0) and finds two diagonals at (0,0); each
    // leads to an outline edge back to (0,-10). The loop through the other one
    // never closes and is dropped at the step limit.
    struct Case {
        const char* name;
        glm::vec2 first, second, expected;
    };
    const Case cases[] = {
        {"equal, right listed first", {5, 5}, {-5, 5}, {5, 5}},
        {"equal, left listed first", {-5, 5}, {5, 5}, {-5, 5}},
        {"second is sharper", {5, 5}, {-5, -1}, {-5, -1}},
        {"first is sharper", {-5, -1}, {5, 5}, {-5, -1}},
    };
    for (const Case& c : cases) {
        Character3D glyph{Character{}};
        const glm::vec2 bottom(0, -10), top(0, 0);
        glyph.edges = {edge(bottom, top), edge(c.first, bottom), edge(c.second, bottom)};
        glyph.detachPolygon({edge(top, c.first), edge(top, c.second)});
        EXPECT_EQ(sorted(xy(glyph.frontVertices)), sorted({top, c.expected, bottom})) << c.name;
        // the walk ran to its limit on the dropped loop: the last step added nothing
        ASSERT_EQ(glyph.lastWalkEdges.size(), 4u) << c.name;
        EXPECT_EQ(glyph.lastWalkEdges[0], glyph.lastWalkEdges[2]) << c.name;
    }
}

TEST(Walk, LookAheadAfterASingleDiagonal)
{
    // From (0,-10)->(0,0) the only diagonal leads to (10,0). There the walk
    // looks ahead: the last diagonal L from (10,0) against the outline edge
    // e from (10,0).
    const glm::vec2 a(0, -10), b(0, 0), c(10, 0), down(10, -10), far(20, 0);
    struct Case {
        const char* name;
        std::vector<KREdge> edges;
        std::vector<KREdge> diagonals;
        std::vector<glm::vec2> loop; // the emitted loop's corners
    };
    const Case cases[] = {
        {"sharper outline edge is taken",
         {edge(a, b), edge(c, down), edge(down, a)},
         {edge(b, c), edge(c, far)},
         {b, c, down, a}},
        {"outline edge whose shortcut crosses the outline: L",
         {edge(a, b), edge(c, down), edge(down, a), edge(far, a), edge({2, -8}, {8, -2})},
         {edge(b, c), edge(c, far)},
         {b, c, far, a}},
        {"L is the sharper turn",
         {edge(a, b), edge(c, {20, 5}), edge({5, -5}, a)},
         {edge(b, c), edge(c, {5, -5})},
         {b, c, {5, -5}, a}},
        {"equal turning angles take L",
         {edge(a, b), edge(c, {15, -5}), edge({15, -5}, a), edge({15, 5}, {40, 0}), edge({40, 0}, a)},
         {edge(b, c), edge(c, {15, 5})},
         {b, c, {15, 5}, {40, 0}, a}},
        {"no outline edge at the diagonal's end: the last L, then an edge",
         {edge(a, b), edge(far, a), edge({15, -5}, a)},
         {edge(b, c), edge(c, {15, -5}), edge(c, far)},
         {b, c, far, a}},
    };
    for (const Case& t : cases) {
        Character3D glyph{Character{}};
        glyph.edges = t.edges;
        glyph.detachPolygon(t.diagonals);
        ASSERT_EQ(stripCount(glyph), 1u) << t.name;
        EXPECT_EQ(sorted(xy(glyph.frontVertices)), sorted(t.loop)) << t.name;
    }
}

TEST(Walk, StepRulesAroundDiagonals)
{
    // Each strip is given by its corners, sorted; strips in the order emitted.
    const glm::vec2 s(0, -10), t(0, 0);
    struct Case {
        const char* name;
        std::vector<KREdge> edges;
        std::vector<KREdge> diagonals;
        std::vector<std::vector<glm::vec2>> strips;
    };
    const Case cases[] = {
        // two diagonals leave t: the sharper turn to (5,-10) is taken; there
        // the outline edge back to s goes before the diagonal to (20,-10)
        {"after two diagonals an outline edge goes first",
         {edge(s, t), edge({5, -10}, s)},
         {edge(t, {10, 0}), edge(t, {5, -10}), edge({5, -10}, {20, -10})},
         {{t, {5, -10}, s}}},
        // at (5,-10) only a diagonal goes on; at (10,-20) the edge still wins
        {"a diagonal taken after a diagonal keeps the rule",
         {edge(s, t), edge({10, -20}, s)},
         {edge(t, {10, 0}), edge(t, {5, -10}), edge({5, -10}, {10, -20}), edge({10, -20}, {30, -20})},
         {{t, {5, -10}, {10, -20}, s}}},
        // one diagonal to (10,0), nothing but the look-ahead diagonal there;
        // at its end (10,-10) the outline edge wins over the diagonal
        {"a look-ahead diagonal without an outline edge keeps the rule",
         {edge(s, t), edge({10, -10}, s)},
         {edge(t, {10, 0}), edge({10, 0}, {10, -10}), edge({10, -10}, {30, -10})},
         {{t, {10, 0}, {10, -10}, s}}},
        // the diagonal back to the start and the look-ahead one are added in
        // one step; only the last one counts for closing, so the loop goes on
        {"closing looks at the edge added last",
         {edge({0, 0}, {10, 0}), edge({10, 0}, {10, 10}), edge({-10, 5}, {0, 0})},
         {edge({10, 10}, {0, 0}), edge({0, 0}, {-10, 5})},
         {{{-10, 5}, {0, 0}, {0, 0}, {10, 0}, {10, 10}}}},
        // at t the sharper (5,-10) is taken and (10,0) goes to the end of
        // the list; the second loop reaches t by one diagonal and looks
        // ahead to the last diagonal there, which is then (10,0)
        {"a diagonal passed over goes to the end of the list",
         {edge(s, t), edge({5, -10}, s), edge({0, 20}, {0, 10}), edge({10, 0}, {0, 20}), edge({-10, 0}, {0, 20})},
         {edge(t, {10, 0}), edge(t, {5, -10}), edge(t, {-10, 0}), edge({0, 10}, t)},
         {{t, {5, -10}, s}, {{0, 10}, t, {10, 0}, {0, 20}}}},
    };
    for (const Case& c : cases) {
        Character3D glyph{Character{}};
        glyph.edges = c.edges;
        glyph.detachPolygon(c.diagonals);
        std::vector<std::vector<glm::vec2>> strips;
        for (std::size_t i = 0; i < stripCount(glyph); ++i)
            strips.push_back(sorted(stripVertices(glyph, i)));
        std::vector<std::vector<glm::vec2>> expected;
        for (const std::vector<glm::vec2>& strip : c.strips)
            expected.push_back(sorted(strip));
        EXPECT_EQ(strips, expected) << c.name;
    }
}

TEST(Walk, LastWalkEdgesAfterTheFirstStepHaveNoPredecessor)
{
    Character3D glyph{Character{}};
    glyph.edges = {edge({0, 0}, {10, 0}), edge({10, 0}, {0, 10})};
    // one step: the second edge is taken and the loop stays open (no third edge)
    glyph.detachPolygon({});
    ASSERT_EQ(glyph.lastWalkEdges.size(), 4u);
    EXPECT_TRUE(std::isnan(glyph.lastWalkEdges[0].x) && std::isnan(glyph.lastWalkEdges[1].y));
    EXPECT_EQ(glyph.lastWalkEdges[2], glm::vec3(10, 0, 0));
    EXPECT_EQ(glyph.lastWalkEdges[3], glm::vec3(0, 10, 0));
    EXPECT_TRUE(glyph.frontVertices.empty());
}

} // namespace

namespace {


TEST(Strips, CoverConvexLAndRingShapesExactly)
{
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        double area;
    };
    const Case cases[] = {
        {"convex hexagon", {{{0, 0}, {100, 0}, {150, 80}, {100, 160}, {0, 160}, {-50, 80}}}, 24000.0},
        {"L counter-clockwise", {{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}}, 7500.0},
        {"L clockwise", {{{0, 0}, {0, 100}, {50, 100}, {50, 50}, {100, 50}, {100, 0}}}, 7500.0},
        {"U", {{{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 50}, {40, 50}, {40, 100}, {0, 100}}}, 9000.0},
        {"T", {{{40, 0}, {60, 0}, {60, 80}, {100, 80}, {100, 100}, {0, 100}, {0, 80}, {40, 80}}}, 3600.0},
        {"square ring", {kOuter, kHole}, 8400.0},
        {"octagon ring", {krRegularPolygon(8, 1000, true), krRegularPolygon(8, 500, false)}, 0.0},
        {"16-gon ring", {krRegularPolygon(16, 1000, true), krRegularPolygon(16, 500, false)}, 0.0},
    };
    for (const Case& c : cases) {
        const Character3D glyph = krBuildCharacter3D(c.outlines);
        const KRStripCoverage coverage = krStripCoverage(glyph);
        if (c.area > 0.0) {
            EXPECT_DOUBLE_EQ(coverage.outlineArea, c.area) << c.name;
        }
        EXPECT_NEAR(coverage.outsideArea, 0.0, 1e-9 * coverage.outlineArea) << c.name;
        EXPECT_NEAR(coverage.coveredArea, coverage.outlineArea, 1e-9 * coverage.outlineArea) << c.name;
    }
}

TEST(Strips, DenseRingHalvesAreStripsThatSpanTheHole)
{
    // The sweep joins the hole at its top and bottom only, so each loop is a
    // half ring; a zig-zag from one corner covers a half ring only roughly:
    // its triangles reach across the hole and overlap.
    const Character3D glyph = krBuildCharacter3D({krRegularPolygon(200, 1000, true), krRegularPolygon(100, 500, false)});
    EXPECT_EQ(glyph.bridgeVertices.size(), 4u);
    EXPECT_EQ(glyph.splitVertices.size(), 1u);
    EXPECT_EQ(glyph.mergeVertices.size(), 1u);
    ASSERT_EQ(stripCount(glyph), 2u);
    // every outline point once, the diagonals' four ends twice
    EXPECT_EQ(glyph.frontVertices.size(), 304u);
    const KRStripCoverage coverage = krStripCoverage(glyph);
    EXPECT_EQ(coverage.triangles, 300u);
    EXPECT_GT(coverage.outsideArea, 0.01 * coverage.outlineArea);
}

TEST(Walk, StepLimitDropsTheLoopThatDoesNotCloseInTime)
{
    // Each step adds one edge after the first: a loop of 1516 edges closes in
    // the last allowed step, one of 1517 never does.
    struct Case {
        int edges;
        bool triangleToo;
        std::size_t strips;
    };
    const Case cases[] = {{1516, false, 1}, {1517, false, 0}, {1516, true, 0}, {40, true, 2}};
    for (const Case& c : cases) {
        std::vector<Outline> outlines{krRegularPolygon(c.edges, 100000, false)};
        if (c.triangleToo)
            outlines.push_back({{300000, 0}, {300100, 0}, {300000, 100}});
        Character3D glyph = withEdges(outlines);
        glyph.detachPolygon({});
        EXPECT_EQ(stripCount(glyph), c.strips) << c.edges << (c.triangleToo ? " and a triangle" : "");
    }
}

} // namespace
