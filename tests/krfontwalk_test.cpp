/*
 * Tests three parts of the 3D font code: walking one contour into sampled points, building a
 * contour mesh from a glyph record, and loading glyph records from a font file. The outline helper
 * wraps tagged points into a one-contour Character. Expect and expand turn each case's expected
 * result into the exact list of points by evaluating the Bézier formulas at t = i/10. The
 * parameterised walk compares those points within 1e-3 and checks that the x range covers every
 * input point. The font tests bind FreeType once per suite before any face is opened.
 */
#include "krfont.h"
#include "krlibraries.h"
#include "krtestfont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Point tags as stored in Character::tags: 1 marks an on-curve point, 0 a quadratic control and 2
// a cubic control.
constexpr int8_t on = 1;
constexpr int8_t conic = 0;
constexpr int8_t cubic = 2;

struct OutlinePoint {
    float x, y;
    int8_t tag;
};

// Always one contour holding every point, so contourEnds[0] is the last index and the walk covers
// the whole input.
Character outline(const std::vector<OutlinePoint>& input)
{
    Character record;
    for (const auto& p : input) {
        record.points.emplace_back(p.x, p.y);
        record.tags.push_back(p.tag);
    }
    record.nPoints = static_cast<int16_t>(input.size());
    record.nContours = 1;
    record.contourEnds = {static_cast<int16_t>(input.size() - 1)};
    return record;
}

// Quadratic Bézier; with (0,0), (50,100), (100,0) at t = 0.5 it gives 0.5*(50,100) + 0.25*(100,0)
// = (50,50).
glm::dvec2 conicAt(glm::dvec2 p0, glm::dvec2 p1, glm::dvec2 p2, double t)
{
    return (1 - t) * (1 - t) * p0 + 2 * t * (1 - t) * p1 + t * t * p2;
}

// Cubic Bézier in Bernstein form; t = 0 gives p0 and t = 1 gives p3.
glm::dvec2 cubicAt(glm::dvec2 p0, glm::dvec2 p1, glm::dvec2 p2, glm::dvec2 p3, double t)
{
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// What a walk is expected to give: exact points, or the first samples of an
// arc (ten, or nine when the next arc takes over its last one).
struct Expect {
    // kind chooses the formula; p holds one exact point, three conic controls or four cubic
    // controls.
    enum Kind { point, conicArc, cubicArc } kind;
    std::vector<glm::dvec2> p;
    // Ten samples give t = 0 to 0.9, so an arc never emits its own end point; the next entry
    // supplies it.
    int samples = 10;
};

// t is always i/10 whatever the sample count, so an arc cut to nine samples stops at t = 0.8 and
// the next arc's t = 0 takes its place.
std::vector<glm::dvec2> expand(const std::vector<Expect>& parts)
{
    std::vector<glm::dvec2> result;
    for (const auto& part : parts) {
        if (part.kind == Expect::point) {
            result.push_back(part.p[0]);
            continue;
        }
        for (int i = 0; i < part.samples; ++i) {
            const double t = i / 10.0;
            result.push_back(part.kind == Expect::conicArc ? conicAt(part.p[0], part.p[1], part.p[2], t)
                                                           : cubicAt(part.p[0], part.p[1], part.p[2], part.p[3], t));
        }
    }
    return result;
}

struct WalkCase {
    const char* name;
    std::vector<OutlinePoint> input;
    std::vector<Expect> expected;
};

class OutlineWalk : public testing::TestWithParam<WalkCase> {};

// Walks contour 0 with no offset and checks both the sampled points and the x range the walk
// reports.
TEST_P(OutlineWalk, SamplesTheOutline)
{
    const WalkCase& c = GetParam();
    const Character record = outline(c.input);
    std::vector<glm::vec3> points;
    // Sentinels far outside the outline, so the first point sets both bounds.
    float minX = 10000.0f;
    float maxX = -10000.0f;
    KRFont3D::_walkContour(record, 0, record.contourEnds[0], glm::vec2(0.0f), points, minX, maxX);

    // OnConicOn, for example, expands to ten conic samples plus B: eleven points.
    const auto expected = expand(c.expected);
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-3) << "point " << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-3) << "point " << i;
        // Every walked point lies in the z = 0 plane.
        EXPECT_EQ(points[i].z, 0.0f);
    }
    // The x range counts control points too.
    float lowest = 10000.0f;
    float highest = -10000.0f;
    for (const auto& p : c.input) {
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
    }
    // Exact comparison holds because the bounds are input coordinates, not computed samples:
    // (50,100) in OnConicOn is a control yet sits inside 0..100.
    EXPECT_EQ(minX, lowest);
    EXPECT_EQ(maxX, highest);
}

// Named corners shared by the cases: A and B are the base line, C1 and C2 the top corners.
const glm::dvec2 A{0, 0}, B{100, 0}, C1{0, 100}, C2{100, 100};

// In closing cases the contour ends on controls, so the last arc wraps back to A, which appears
// only once, at the start; in ClosingConicPair the implied on-point is the mid-point of (100,-100)
// and (-20,-100), which is (40,-100). The name lambda makes each case name the test suffix, so
// names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Outlines, OutlineWalk,
    testing::Values(
        WalkCase{"OnConicOn",
                 {{0, 0, on}, {50, 100, conic}, {100, 0, on}},
                 {{Expect::conicArc, {A, {50, 100}, B}}, {Expect::point, {B}}}},
        // The first arc ends at the mid-point of the two controls; its last
        // sample gives way to the second arc, which starts there.
        WalkCase{"TwoConicsInARow",
                 {{0, 0, on}, {0, 100, conic}, {100, 100, conic}, {100, 0, on}},
                 {{Expect::conicArc, {A, C1, {50, 100}}, 9}, {Expect::conicArc, {{50, 100}, C2, B}}, {Expect::point, {B}}}},
        WalkCase{"ClosingConic",
                 {{0, 0, on}, {100, 0, on}, {50, -100, conic}},
                 {{Expect::point, {A}}, {Expect::conicArc, {B, {50, -100}, A}}}},
        WalkCase{"ClosingConicPair",
                 {{0, 0, on}, {100, 0, on}, {100, -100, conic}, {-20, -100, conic}},
                 {{Expect::point, {A}}, {Expect::conicArc, {B, {100, -100}, {40, -100}}, 9},
                  {Expect::conicArc, {{40, -100}, {-20, -100}, A}}}},
        WalkCase{"CornersOnly",
                 {{0, 0, on}, {0, 100, on}, {100, 100, on}},
                 {{Expect::point, {A}}, {Expect::point, {C1}}, {Expect::point, {C2}}}},
        // A cubic arc (on, control, control, on) is sampled once.
        WalkCase{"CubicArc",
                 {{0, 0, on}, {0, 100, cubic}, {100, 100, cubic}, {100, 0, on}},
                 {{Expect::cubicArc, {A, C1, C2, B}}, {Expect::point, {B}}}},
        WalkCase{"ClosingCubicArc",
                 {{0, 0, on}, {100, 0, on}, {100, -100, cubic}, {0, -100, cubic}},
                 {{Expect::point, {A}}, {Expect::cubicArc, {B, {100, -100}, {0, -100}, A}}}},
        WalkCase{"TwoCubicArcs",
                 {{0, 0, on}, {0, 100, cubic}, {100, 100, cubic}, {100, 0, on}, {100, -100, cubic}, {0, -100, cubic}},
                 {{Expect::cubicArc, {A, C1, C2, B}}, {Expect::cubicArc, {B, {100, -100}, {0, -100}, A}}}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Exact equality: the 20 points are nine samples, ten samples and B, and index 9 is t = 0 of the
// second arc, which is exactly the mid-point (50,100).
TEST(OutlineWalk, ArcStartsExactlyAtItsFirstPointAndMidPoint)
{
    const Character record = outline({{0, 0, on}, {0, 100, conic}, {100, 100, conic}, {100, 0, on}});
    std::vector<glm::vec3> points;
    float minX = 10000.0f;
    float maxX = -10000.0f;
    KRFont3D::_walkContour(record, 0, 3, glm::vec2(0.0f), points, minX, maxX);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(points[9], glm::vec3(50, 100, 0));
    EXPECT_EQ(points[19], glm::vec3(100, 0, 0));
}

// With offset (3,35) each point shifts by it, and the x range shifts too: 0..100 becomes 3..103.
TEST(OutlineWalk, MovesEveryPointByTheOffset)
{
    const Character record = outline({{0, 0, on}, {50, 100, conic}, {100, 0, on}});
    std::vector<glm::vec3> plain;
    std::vector<glm::vec3> moved;
    float minX = 10000.0f;
    float maxX = -10000.0f;
    KRFont3D::_walkContour(record, 0, 2, glm::vec2(0.0f), plain, minX, maxX);
    // Reset so the second walk's range is not mixed with the first walk's 0..100.
    minX = 10000.0f;
    maxX = -10000.0f;
    KRFont3D::_walkContour(record, 0, 2, glm::vec2(3.0f, 35.0f), moved, minX, maxX);
    ASSERT_EQ(plain.size(), moved.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_NEAR(moved[i].x, plain[i].x + 3.0f, 1e-3);
        EXPECT_NEAR(moved[i].y, plain[i].y + 35.0f, 1e-3);
    }
    EXPECT_EQ(minX, 3.0f);
    EXPECT_EQ(maxX, 103.0f);
}

// Contour ends that do not increase, or that point past the outline, give
// contours without points: they get no edges, walls or place in the mesh.
TEST(BuildContour, SkipsContoursWithoutPoints)
{
    Character record = outline({{0, 0, on}, {100, 0, on}, {100, 100, on}, {0, 100, on}});
    // Ends 3, 2 and 9: the first contour takes points 0..3, the second would end before it starts,
    // and the third ends past the four points.
    record.nContours = 3;
    record.contourEnds = {3, 2, 9};
    Character3D mesh(record);
    // The offsets (5,7) move the corner (100,100) to (105,107).
    KRFont3D::_buildContour(record, 5.0f, 7.0f, mesh);
    // Still marked multi-contour because the record declares three, though only one survives.
    EXPECT_TRUE(mesh.multiContour);
    ASSERT_EQ(mesh.contours.size(), 1u);
    const Contour& contour = mesh.contours[0];
    ASSERT_EQ(contour.points.size(), 4u);
    EXPECT_EQ(contour.points[2], glm::vec3(105, 107, 0));
    EXPECT_EQ(contour.backPoints[2], glm::vec3(105, 107, -100));
    // Four edges: the ring over the four corners, closed from the last back to the first.
    EXPECT_EQ(contour.edges.size(), 4u);
    EXPECT_EQ(contour.sideVertices.size(), 10u);
    // The range includes the x offset: corner x 0 and 100 become 5 and 105.
    EXPECT_EQ(contour.minX, 5.0f);
    EXPECT_EQ(contour.maxX, 105.0f);
}

TEST(BuildContour, OneContourIsNotMultiContour)
{
    const Character record = outline({{0, 0, on}, {50, 100, conic}, {100, 0, on}});
    Character3D mesh(record);
    KRFont3D::_buildContour(record, 0.0f, 0.0f, mesh);
    EXPECT_FALSE(mesh.multiContour);
    ASSERT_EQ(mesh.contours.size(), 1u);
    // Ten conic samples plus the end point B.
    EXPECT_EQ(mesh.contours[0].points.size(), 11u);
}

class FontRecord : public testing::Test {
protected:
    // Runs once before the suite's first test, so every face below is opened after binding.
    static void SetUpTestSuite() { krBindFreeType(); }
};

TEST_F(FontRecord, CopiesTheOutlineOfA)
{
    const KRFontFace face(krTestFontFile);
    Character record;
    ASSERT_TRUE(KRFont3D::_loadCharacter(face.face(), u'A', record));
    EXPECT_EQ(record.code, u'A');
    // The record's sizes must agree: one tag per point and the last contour ending at the last
    // point.
    EXPECT_EQ(record.nContours, 2);
    ASSERT_EQ(record.contourEnds.size(), 2u);
    EXPECT_EQ(record.points.size(), static_cast<size_t>(record.nPoints));
    EXPECT_EQ(record.tags.size(), static_cast<size_t>(record.nPoints));
    EXPECT_EQ(record.contourEnds.back(), record.nPoints - 1);
    EXPECT_GT(record.advance, 0u);
    // The advance is a whole multiple of 64, the 1/64-pixel unit the outline uses.
    EXPECT_EQ(record.advance % 64, 0u);
    EXPECT_GT(record.height, 0u);
    // Outline points are in 1/64 pixel: 'A' is about 35 pixels tall.
    float top = 0.0f;
    for (const auto& p : record.points) {
        top = std::max(top, p.y);
    }
    // Bounds of 30 and 40 pixels are 1920 and 2560 in 1/64 units.
    EXPECT_GT(top, 30.0f * 64.0f);
    EXPECT_LT(top, 40.0f * 64.0f);
}

TEST_F(FontRecord, SpaceHasNoContours)
{
    const KRFontFace face(krTestFontFile);
    Character record;
    // A space still loads: no outline, but a positive advance for spacing.
    ASSERT_TRUE(KRFont3D::_loadCharacter(face.face(), u' ', record));
    EXPECT_EQ(record.nContours, 0);
    EXPECT_TRUE(record.points.empty());
    EXPECT_GT(record.advance, 0u);
}

TEST_F(FontRecord, MissingFontFileIsFatalAndNamed)
{
    try {
        const KRFontFace face("fonts/djsans/Missing.ttf");
        FAIL() << "no error";
    } catch (const std::exception& error) {
        // The error message must contain the missing path, so a failed load names the file it
        // tried.
        EXPECT_NE(std::string(error.what()).find("fonts/djsans/Missing.ttf"), std::string::npos) << error.what();
    }
}

} // namespace
