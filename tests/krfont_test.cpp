#include "krfont.h"

#include "krerror.h"

#include "krglmprint.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

Contour contourOf(const std::vector<glm::vec3>& points)
{
    Contour contour;
    contour.points = points;
    contour.makeKREdgeArray();
    for (const glm::vec3& p : points)
        contour.backPoints.emplace_back(p.x, p.y, -100.0f);
    contour._makeStripForExtrudedContour();
    return contour;
}

TEST(Contour, SquareEdgeRingSideStripNormalsAndTextureCoordinates)
{
    const glm::vec3 f0(0, 0, 0), f1(100, 0, 0), f2(100, 100, 0), f3(0, 100, 0);
    const glm::vec3 b0(0, 0, -100), b1(100, 0, -100), b2(100, 100, -100), b3(0, 100, -100);
    const Contour c = contourOf({f0, f1, f2, f3});

    ASSERT_EQ(c.edges.size(), 4u);
    const KREdge ring[] = {{f0, f1}, {f1, f2}, {f2, f3}, {f3, f0}};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(c.edges[i] == ring[i]) << "edge " << i;

    EXPECT_EQ(c.sideVertices, (std::vector<glm::vec3>{f0, b0, f1, b1, f2, b2, f3, b3, f0, b0}));
    EXPECT_EQ(c.sideUV, (std::vector<glm::vec2>{{0, 0}, {0.125f, 0}, {0, 0.125f}, {0.125f, 0.125f},
                                                {0, 0.25f}, {0.125f, 0.25f}, {0, 0.375f}, {0.125f, 0.375f},
                                                {0, 0.5f}, {0.125f, 0.5f}}));
    // each edge turned a quarter counter-clockwise, times 100 times its length;
    // the closing pair gets the last edge's normal twice over
    const glm::vec3 n0(0, 10000, 0), n1(-10000, 0, 0), n2(0, -10000, 0), n3(10000, 0, 0), nc(20000, 0, 0);
    EXPECT_EQ(c.sideNormals, (std::vector<glm::vec3>{n0, n0, n1, n1, n2, n2, n3, n3, nc, nc}));
}

TEST(Contour, EdgeRingForcesZeroDepth)
{
    Contour c;
    c.points = {{0, 0, 5}, {10, 0, -3}};
    c.makeKREdgeArray();
    ASSERT_EQ(c.edges.size(), 2u);
    EXPECT_EQ(c.edges[0].p1, glm::vec3(0, 0, 0));
    EXPECT_EQ(c.edges[1].p1, glm::vec3(10, 0, 0));
    EXPECT_EQ(c.edges[1].p2, glm::vec3(0, 0, 0));
}

TEST(Contour, OnePointGivesOneEdgeAndFourZeroNormals)
{
    const Contour c = contourOf({{7, 8, 0}});
    ASSERT_EQ(c.edges.size(), 1u);
    EXPECT_EQ(c.edges[0].p1, c.edges[0].p2);
    EXPECT_EQ(c.sideVertices.size(), 4u);
    EXPECT_EQ(c.sideNormals, (std::vector<glm::vec3>(4, glm::vec3(0))));
    EXPECT_EQ(c.sideUV.back(), glm::vec2(0.125f, 0.0f));
}

TEST(Contour, SideWallWithoutPointsOrBackPoints)
{
    Contour empty;
    empty._makeStripForExtrudedContour();
    EXPECT_TRUE(empty.sideVertices.empty());

    Contour missingBack;
    missingBack.points = {{0, 0, 0}, {1, 0, 0}};
    missingBack.backPoints = {{0, 0, -100}};
    EXPECT_THROW(missingBack._makeStripForExtrudedContour(), KRFatalError);
}

TEST(Character3D, ConstructorKeepsTheRecordAndItsCode)
{
    Character record;
    record.code = u'Ж';
    record.advance = 2048;
    const Character3D glyph(record);
    EXPECT_EQ(glyph.code, u'Ж');
    EXPECT_EQ(glyph.character.advance, 2048u);
    EXPECT_FALSE(glyph.multiContour);
    EXPECT_TRUE(glyph.edges.empty() && glyph.frontVertices.empty() && glyph.stripIndices.empty());
    EXPECT_EQ(Contour().minX, 10000.0f);
    EXPECT_EQ(Contour().maxX, -10000.0f);
}

} // namespace
