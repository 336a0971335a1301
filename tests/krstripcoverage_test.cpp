#include "krstripcoverage.h"

#include <gtest/gtest.h>

namespace {

using Rings = std::vector<std::vector<glm::vec3>>;

const Rings square{{{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}}};

TEST(StripCoverage, TwoTrianglesFillASquare)
{
    const auto c = krMeasureStripCoverage(square, {{0, 0, 0}, {0, 100, 0}, {100, 0, 0}, {100, 100, 0}}, {0, 1, 2, 3, 0xFFFF});
    EXPECT_NEAR(c.outlineArea, 10000.0, 1e-6);
    EXPECT_NEAR(c.coveredArea, 10000.0, 1e-6);
    EXPECT_NEAR(c.outsideArea, 0.0, 1e-6);
    EXPECT_NEAR(c.overlapArea, 0.0, 1e-6);
}

TEST(StripCoverage, HalfASquareAndATriangleOutside)
{
    // One triangle fills the lower-left half, one lies left of the square
    // (the strip restarts in between, so no triangle joins them).
    const auto c = krMeasureStripCoverage(
        square, {{0, 0, 0}, {0, 100, 0}, {100, 0, 0}, {-50, 0, 0}, {-50, 100, 0}, {-100, 0, 0}},
        {0, 1, 2, 0xFFFF, 3, 4, 5, 0xFFFF});
    EXPECT_NEAR(c.coveredShare(), 0.5, 1e-3);
    EXPECT_NEAR(c.outsideShare(), 0.25, 1e-3);
}

TEST(StripCoverage, HoleIsNotPartOfTheOutline)
{
    Rings withHole = square;
    withHole.push_back({{30, 30, 0}, {70, 30, 0}, {70, 70, 0}, {30, 70, 0}});
    // The whole square as one strip: the hole is covered, so it counts outside.
    const auto c = krMeasureStripCoverage(withHole, {{0, 0, 0}, {0, 100, 0}, {100, 0, 0}, {100, 100, 0}}, {0, 1, 2, 3, 0xFFFF});
    EXPECT_NEAR(c.outlineArea, 10000.0 - 1600.0, 1e-3);
    EXPECT_NEAR(c.coveredShare(), 1.0, 1e-6);
    EXPECT_NEAR(c.outsideArea, 1600.0, 1e-3);
}

TEST(StripCoverage, CountsOverlappingTriangles)
{
    const auto c = krMeasureStripCoverage(square, {{0, 0, 0}, {0, 100, 0}, {100, 0, 0}, {0, 0, 0}, {0, 100, 0}, {100, 0, 0}},
                                          {0, 1, 2, 0xFFFF, 3, 4, 5, 0xFFFF});
    EXPECT_NEAR(c.overlapArea, 5000.0, 1e-3);
}

} // namespace
