/*
 * Tests the axis-aligned box type and the screen-space triangle hit test. The box tests check that
 * addBoxVertices appends floats and widens bounds that start at the origin. They check that
 * findMinMax recomputes the exact extent from a list without keeping it, and that boxes built over
 * shared lists read them in place until one appends. They also cover how NaN coordinates, trailing
 * floats and long lists are handled. The hit-test tests pass triangles through projection, view
 * and model matrices and check inclusive edges, the matrix order, the sign of w and inputs that
 * must never hit.
 */
#include "krboundingvolumes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The 36 vertices (12 triangles) of the box from lo to hi on every axis.
std::vector<float> boxVertices(float lo, float hi)
{
    // Each face lists its four corners in order around the face, so the indices 0,1,2 and 2,3,0
    // split it into two triangles; 6 faces × 6 vertices × 3 floats gives the 108 floats the tests
    // expect.
    const float faces[6][4][3] = {
        {{lo, lo, lo}, {hi, lo, lo}, {hi, hi, lo}, {lo, hi, lo}},
        {{lo, lo, hi}, {hi, lo, hi}, {hi, hi, hi}, {lo, hi, hi}},
        {{lo, lo, lo}, {lo, hi, lo}, {lo, hi, hi}, {lo, lo, hi}},
        {{hi, lo, lo}, {hi, hi, lo}, {hi, hi, hi}, {hi, lo, hi}},
        {{lo, lo, lo}, {hi, lo, lo}, {hi, lo, hi}, {lo, lo, hi}},
        {{lo, hi, lo}, {hi, hi, lo}, {hi, hi, hi}, {lo, hi, hi}},
    };
    std::vector<float> out;
    for (const auto& f : faces) {
        for (int k : {0, 1, 2, 2, 3, 0}) {
            out.insert(out.end(), f[k], f[k] + 3);
        }
    }
    return out;
}

// One pair of values serves all three axes because every box built by these tests is a cube.
void expectBounds(const KRAABB& box, float lo, float hi)
{
    for (float v : {box.minX, box.minY, box.minZ}) EXPECT_FLOAT_EQ(v, lo);
    for (float v : {box.maxX, box.maxY, box.maxZ}) EXPECT_FLOAT_EQ(v, hi);
}

} // namespace

TEST(KRAABB, AddBoxVerticesWidensFromTheOriginButFindMinMaxGivesTheExactExtent)
{
    KRAABB box({});
    // A box made from an empty triangle list starts with every bound at 0, so adding the cube from
    // 1 to 2 leaves the minimums at 0 and raises the maximums to 2.
    box.addBoxVertices(boxVertices(1.0f, 2.0f));
    expectBounds(box, 0.0f, 2.0f);
    EXPECT_EQ(box.getBoxVertices().size(), 108u);

    // With the same list, findMinMax resets the bounds to the list alone, so the minimums become 1
    // while the 108 stored floats stay as they were.
    box.findMinMax(boxVertices(1.0f, 2.0f));
    expectBounds(box, 1.0f, 2.0f);
    EXPECT_EQ(box.getBoxVertices().size(), 108u) << "findMinMax(list) must not store the list";
}

TEST(KRAABB, AddBoxVerticesAppendsAndKeepsWidening)
{
    KRAABB box({});
    // Each call appends three floats, and a bound moves only when a new coordinate passes it: maxZ
    // keeps 0.5 from this call after z = -5 arrives.
    box.addBoxVertices({-1.0f, 0.5f, 0.5f});
    box.addBoxVertices({3.0f, 4.0f, -5.0f});
    EXPECT_EQ(box.getBoxVertices().size(), 6u);
    EXPECT_FLOAT_EQ(box.minX, -1.0f);
    EXPECT_FLOAT_EQ(box.maxX, 3.0f);
    EXPECT_FLOAT_EQ(box.maxY, 4.0f);
    EXPECT_FLOAT_EQ(box.minZ, -5.0f);
    EXPECT_FLOAT_EQ(box.maxZ, 0.5f);
}

// Boxes over shared lists: bounds of their own, from the origin out; a box
// that appends works on a copy and leaves the others' list as it was.
TEST(KRAABB, BoxesShareListsUntilOneAppends)
{
    const auto vertices = std::make_shared<const std::vector<float>>(boxVertices(1.0f, 2.0f));
    const auto triangles = std::make_shared<const std::vector<Triangle>>(2);
    // Both boxes read the shared vectors in place, as the address checks confirm, and their bounds
    // again start at the origin, giving 0..2.
    KRAABB first(triangles, vertices);
    KRAABB second(triangles, vertices);
    expectBounds(first, 0.0f, 2.0f);
    EXPECT_EQ(&first.getBoxVertices(), vertices.get());
    EXPECT_EQ(&second.getBoxTriangles(), triangles.get());

    // Appending gives first its own 111-float copy with maxX 5, while second still points at the
    // untouched 108 floats and keeps 0..2.
    first.addBoxVertices({5.0f, 5.0f, 5.0f});
    EXPECT_EQ(first.getBoxVertices().size(), 111u);
    EXPECT_FLOAT_EQ(first.maxX, 5.0f);
    EXPECT_EQ(&second.getBoxVertices(), vertices.get());
    EXPECT_EQ(vertices->size(), 108u);
    expectBounds(second, 0.0f, 2.0f);
}

TEST(KRAABB, NanCoordinatesAndTrailingFloatsChangeNoBound)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    KRAABB box({});
    // The list holds the vertices (1,1,1), (nan,7,nan) and (2,2,2), then two leftover floats. Each
    // NaN is skipped on its own axis, so the middle vertex only raises maxY to 7. The two 50s do
    // not form a whole vertex and are ignored.
    box.findMinMax({1.0f, 1.0f, 1.0f, nan, 7.0f, nan, 2.0f, 2.0f, 2.0f, 50.0f, 50.0f});
    EXPECT_FLOAT_EQ(box.minX, 1.0f);
    EXPECT_FLOAT_EQ(box.maxX, 2.0f);
    EXPECT_FLOAT_EQ(box.maxY, 7.0f);
    EXPECT_FLOAT_EQ(box.maxZ, 2.0f);
}

TEST(KRAABB, OnlyTheFirst10923VerticesCount)
{
    // Here 10923 vertices sit at (1,1,1) and one more sits at (9,9,9); maxX staying 1 shows that
    // reading stops after 10923 vertices.
    std::vector<float> list(10923 * 3, 1.0f);
    list.insert(list.end(), {9.0f, 9.0f, 9.0f});
    KRAABB box({});
    box.findMinMax(list);
    EXPECT_FLOAT_EQ(box.maxX, 1.0f);
}

TEST(KRAABB, KeepsItsTriangles)
{
    Triangle t;
    t.p1 = {1.0f, 0.0f, 0.0f, 1.0f};
    // Triangles given to the constructor are kept in order, but they set no bounds: with no
    // vertices, every bound stays 0.
    KRAABB box({t, t});
    ASSERT_EQ(box.getBoxTriangles().size(), 2u);
    EXPECT_EQ(box.getBoxTriangles()[1].p1, t.p1);
    expectBounds(box, 0.0f, 0.0f);
}

namespace {

const glm::mat4 identity(1.0f);
// A, B and C form a right triangle in the z = 0 plane with unit legs along x and y, all with w =
// 1.
const glm::vec4 A(0.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 B(1.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 C(0.0f, 1.0f, 0.0f, 1.0f);

struct PointCase {
    const char* what;
    glm::vec3 point;
    bool hit;
};

} // namespace

TEST(KRBarycentric3D, EdgesAndCornersHitOutsidePointsMiss)
{
    // Corners and edges count as hits. For example, (0.5, 0.5) lies on BC, where x + y = 1, while
    // (0.6, 0.6) has x + y = 1.2 and misses. Only x and y are compared, so a z of 40 still hits.
    const PointCase cases[] = {
        {"inside", {0.25f, 0.25f, 0.0f}, true},
        {"corner A", {0.0f, 0.0f, 0.0f}, true},
        {"corner B", {1.0f, 0.0f, 0.0f}, true},
        {"corner C", {0.0f, 1.0f, 0.0f}, true},
        {"edge AB", {0.5f, 0.0f, 0.0f}, true},
        {"edge AC", {0.0f, 0.75f, 0.0f}, true},
        {"edge BC", {0.5f, 0.5f, 0.0f}, true},
        {"beyond BC", {0.6f, 0.6f, 0.0f}, false},
        {"left of AC", {-0.01f, 0.2f, 0.0f}, false},
        {"below AB", {0.2f, -0.01f, 0.0f}, false},
        {"z is ignored", {0.25f, 0.25f, 40.0f}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(krBarycentric3D(identity, identity, identity, A, B, C, c.point), c.hit) << c.what;
    }
}

TEST(KRBarycentric3D, UsesProjectionTimesViewTimesModel)
{
    // Model moves the triangle right by 2, view scales by 0.5, projection
    // moves it up by 1: the corners land on (1, 1), (1.5, 1), (1, 1.5).
    const glm::mat4 model = glm::translate(identity, glm::vec3(2.0f, 0.0f, 0.0f));
    const glm::mat4 view = glm::scale(identity, glm::vec3(0.5f));
    const glm::mat4 projection = glm::translate(identity, glm::vec3(0.0f, 1.0f, 0.0f));
    // The point (1.1, 1.1) is inside the moved triangle (1,1), (1.5,1), (1,1.5), while (0.25,
    // 0.25) is inside only the untransformed one.
    EXPECT_TRUE(krBarycentric3D(projection, model, view, A, B, C, {1.1f, 1.1f, 0.0f}));
    EXPECT_FALSE(krBarycentric3D(projection, model, view, A, B, C, {0.25f, 0.25f, 0.0f}));
    // The other order (model * view * projection) would put it elsewhere.
    EXPECT_FALSE(krBarycentric3D(projection, model, view, A, B, C, {2.1f, 0.6f, 0.0f}));
}

TEST(KRBarycentric3D, CornerBehindTheCameraIsMirroredNotDropped)
{
    // w = -z, x and y unchanged: a corner at z = +1 is behind the camera.
    glm::mat4 projection(1.0f);
    // Setting column 2 row 3 to -1 and column 3 row 3 to 0 makes w equal -z while x and y pass
    // through unchanged.
    projection[2][3] = -1.0f;
    projection[3][3] = 0.0f;
    const glm::vec4 front0(0.0f, 0.0f, -1.0f, 1.0f);
    const glm::vec4 behind(2.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec4 front1(0.0f, 2.0f, -1.0f, 1.0f);
    // With |w| the triangle is (0,0) (2,0) (0,2); dividing by w would give
    // (0,0) (-2,0) (0,2).
    EXPECT_TRUE(krBarycentric3D(projection, identity, identity, front0, behind, front1, {0.5f, 0.5f, 0.0f}));
    // This point would be inside only the triangle made by dividing by signed w, so its miss shows
    // that |w| is used.
    EXPECT_FALSE(krBarycentric3D(projection, identity, identity, front0, behind, front1, {-0.5f, 0.5f, 0.0f}));
}

TEST(KRBarycentric3D, DegenerateAndUndefinedProjectionsNeverHit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec4 onLine(2.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(krBarycentric3D(identity, identity, identity, A, B, onLine, {0.5f, 0.0f, 0.0f}))
        << "collinear corners";
    EXPECT_FALSE(krBarycentric3D(glm::mat4(nan), identity, identity, A, B, C, {0.25f, 0.25f, 0.0f}))
        << "camera copies never set";
    EXPECT_FALSE(krBarycentric3D(glm::mat4(0.0f), identity, identity, A, B, C, {0.0f, 0.0f, 0.0f}))
        << "every corner at the clip-space origin";
    // One corner on the camera plane (w = 0) projects to infinity.
    glm::mat4 projection(1.0f);
    projection[2][3] = -1.0f;
    projection[3][3] = 0.0f;
    const glm::vec4 onPlane(1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec4 f0(0.0f, 0.0f, -1.0f, 1.0f);
    const glm::vec4 f1(0.0f, 1.0f, -1.0f, 1.0f);
    // onPlane has z = 0, so its w is 0.
    EXPECT_FALSE(krBarycentric3D(projection, identity, identity, f0, onPlane, f1, {0.1f, 0.1f, 0.0f}));
}
