/*
 * Checks the text glyph classes from three sides: KRCharacter3D and KRCharacter2D on their own
 * without GL (picking box, pick triangles, ordering, quad corners); the GL names, vertex layouts
 * and buffer contents that initBuffers makes and the destructors free; and, through DrawnText, the
 * pixels a drawn glyph leaves in a 256 x 256 window. Letters of one 3D glyph are expected to share
 * one set of buffers, which lives until both the font and the glyph's last letter are gone. The GL
 * suites build one context and font per suite and tear them down font first, context last. The
 * pixel tests sample only points clearly inside or outside the glyph and run once per shader
 * folder.
 */
#include "krcamera.h"
#include "krfont.h"
#include "krglcalls.h"
#include "krglnames.h"
#include "krglquery.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krtestfont.h"
#include "krtestglcontext.h"
#include "krtext3d.h"

#include <glm/gtc/matrix_transform.hpp>
#include "krtestcamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {


// --- Without GL: boxes, pick triangles, order -------------------------------

Character3D meshWithOutline(const std::vector<glm::vec3>& outline)
{
    // A Character3D built from a default Character with only outlinePoints set, so the glyph's
    // extent can come only from the outline.
    Character3D mesh{Character{}};
    mesh.outlinePoints = outline;
    return mesh;
}

// One outline and the extent the glyph is expected to give it; name also becomes the instance
// name.
struct BoxCase {
    const char* name;
    std::vector<glm::vec3> outline;
    // Each pair holds the minimum in .x and the maximum in .y, so x = {-40, 2100} means minX -40,
    // maxX 2100.
    glm::vec2 x, y; // expected extent
};

class GlyphBox : public testing::TestWithParam<BoxCase> {};

TEST_P(GlyphBox, CoversTheOutlineAndAtLeastTheUnitSquare)
{
    const BoxCase& c = GetParam();
    const Character3D mesh = meshWithOutline(c.outline);
    // The extent is computed in the constructor; no GL context is needed for any of these checks.
    const KRCharacter3D glyph("g", mesh);
    EXPECT_EQ(glyph.extentX, c.x);
    EXPECT_EQ(glyph.extentY, c.y);
    // 108 floats are 12 triangles of 3 vertices of 3 coordinates: six box faces with two triangles
    // each.
    const std::vector<float>& box = glyph.boxVertices();
    ASSERT_EQ(box.size(), 108u);
    // The first triangle of the front face and the last of the bottom face.
    const std::vector<float> first(box.begin(), box.begin() + 9);
    // The front face lies at z = 0 and starts at (minX, minY), then runs to (maxX, minY) and
    // (maxX, maxY).
    EXPECT_EQ(first, (std::vector<float>{c.x.x, c.y.x, 0, c.x.y, c.y.x, 0, c.x.y, c.y.y, 0}));
    const std::vector<float> last(box.end() - 9, box.end());
    // The bottom face closes the list: its last triangle runs along the minY edge from the back (z
    // = -100) to the front.
    EXPECT_EQ(last, (std::vector<float>{c.x.y, c.y.x, -100, c.x.x, c.y.x, -100, c.x.x, c.y.x, 0}));
    ASSERT_NE(glyph.aabb, nullptr);
    // The picking box keeps its triangles as vec4 points with w = 1, in the same order as
    // boxVertices, so triangle 11 matches the last nine floats.
    const std::vector<Triangle>& triangles = glyph.aabb->getBoxTriangles();
    ASSERT_EQ(triangles.size(), 12u);
    EXPECT_EQ(triangles[11].p0, glm::vec4(c.x.y, c.y.x, -100, 1));
    EXPECT_EQ(triangles[11].p2, glm::vec4(c.x.x, c.y.x, 0, 1));
    EXPECT_EQ(glyph.aabb->getBoxVertices(), box);
    EXPECT_EQ(glyph.aabb->minX, c.x.x);
    EXPECT_EQ(glyph.aabb->maxX, c.x.y);
    EXPECT_EQ(glyph.aabb->minY, c.y.x);
    EXPECT_EQ(glyph.aabb->maxY, c.y.y);
    // The depth does not follow the outline: every case expects -100 to 0, although all outline
    // points have z = 0.
    EXPECT_EQ(glyph.aabb->minZ, -100.0f);
    EXPECT_EQ(glyph.aabb->maxZ, 0.0f);
}

// Inside keeps the 0..1000 square because no point leaves it; Beyond grows it to the outline's own
// minima and maxima (-40..2100, -640..2240); Empty, with no points at all, still yields the
// square.
INSTANTIATE_TEST_SUITE_P(
    Outlines, GlyphBox,
    testing::Values(BoxCase{"Inside", {{100, 200, 0}, {900, 800, 0}}, {0, 1000}, {0, 1000}},
                    BoxCase{"Beyond", {{-40, 200, 0}, {2100, -640, 0}, {300, 2240, 0}}, {-40, 2100}, {-640, 2240}},
                    BoxCase{"Empty", {}, {0, 1000}, {0, 1000}}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(Glyph3D, PickTrianglesRunOverFrontBackAndSide)
{
    Character3D mesh{Character{}};
    mesh.frontVertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    // The back vertices sit at -100.5, off the box depth, so a match on triangle 2 shows it was
    // taken from the back list and not rebuilt from the box.
    mesh.backVertices = {{0, 0, -100.5f}, {1, 0, -100.5f}, {0, 1, -100.5f}};
    mesh.sideVertices = {{5, 5, 0}, {5, 5, -100}};
    const KRCharacter3D glyph("g", mesh);
    // Four front vertices give two triangles and three back vertices one; the two side vertices
    // are too few to form any, so three in all.
    ASSERT_EQ(glyph.pickTriangles->size(), 3u);
    const auto& triangles = *glyph.pickTriangles;
    // Triangle 1 runs over front vertices 1 to 3, which fits consecutive triples of the front list
    // taken as a strip.
    EXPECT_EQ(triangles[1][0], glm::vec3(1, 0, 0));
    EXPECT_EQ(triangles[1][2], glm::vec3(1, 1, 0));
    EXPECT_EQ(triangles[2][2], glm::vec3(0, 1, -100.5f));
    // The glyph keeps the address of the mesh it was given, not a copy, so the mesh must outlive
    // it.
    EXPECT_EQ(glyph.glyph, &mesh);
}

// The letters of one glyph hold one copy of its pick triangles and picking
// box; each box keeps bounds of its own.
TEST(Glyph3D, LettersOfOneGlyphShareItsShape)
{
    Character3D mesh{Character{}};
    mesh.frontVertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.outlinePoints = {{-50, 0, 0}};
    // The first letter is on the heap so it can be destroyed while the second still lives.
    auto first = std::make_unique<KRCharacter3D>("g", mesh);
    const KRCharacter3D second("g", mesh);
    EXPECT_EQ(second.pickTriangles, first->pickTriangles);
    EXPECT_EQ(&second.aabb->getBoxVertices(), &first->aabb->getBoxVertices());
    EXPECT_EQ(&second.aabb->getBoxTriangles(), &first->aabb->getBoxTriangles());
    // Rewriting the first letter's bounds from three floats must leave the second's alone: the
    // second still reports minX -50, the smaller of the outline's -50 and the square's 0.
    first->aabb->findMinMax(std::vector<float>{7, 7, 7});
    EXPECT_EQ(second.aabb->minX, -50.0f);
    // With the first letter gone, the shared triangles and box data are still held by the second,
    // so they are shared by ownership and not borrowed from the first letter.
    first.reset();
    EXPECT_EQ(second.pickTriangles->size(), 1u);
    EXPECT_EQ(second.aabb->getBoxVertices().size(), 108u);
}

TEST(Glyph3D, OrdersByHeightThenLeftToRight)
{
    // a and b are compared before any orderPosition is set.
    const Character3D mesh{Character{}};
    KRCharacter3D a("a", mesh);
    KRCharacter3D b("b", mesh);
    // Never set: never equal, 1 both ways.
    EXPECT_FALSE(a.opEquals(b));
    EXPECT_EQ(a.opCmp(b), 1);
    EXPECT_EQ(b.opCmp(a), 1);

    struct Case {
        glm::vec2 a, b;
        bool equal;
        int cmp;
    };
    // Each case is (a, b, opEquals, opCmp): equal positions are equal yet still compare as 1; the
    // larger y comes first whatever x says ({0,6} before {9,5}); on equal y the smaller x comes
    // first; a NaN y is never equal and compares as 1.
    const Case cases[] = {
        {{0, 5}, {0, 5}, true, 1},  {{0, 6}, {9, 5}, false, -1}, {{9, 5}, {0, 6}, false, 1},
        {{1, 5}, {2, 5}, false, -1}, {{2, 5}, {1, 5}, false, 1}, {{1, NAN}, {1, 5}, false, 1},
    };
    for (const Case& c : cases) {
        a.orderPosition = c.a;
        b.orderPosition = c.b;
        EXPECT_EQ(a.opEquals(b), c.equal) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
        EXPECT_EQ(a.opCmp(b), c.cmp) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
    }
}

// Builds a 2D glyph record; rows follows the height, and atlasRect holds left, top, right and
// bottom in atlas pixels, as the expected UVs below read it.
Character2D record(glm::vec2 size, glm::vec2 bearing, glm::vec4 atlasRect)
{
    Character2D r;
    r.size = size;
    r.bearing = bearing;
    r.rows = static_cast<uint32_t>(size.y);
    r.atlasRect = atlasRect;
    return r;
}

TEST(Glyph2D, VerticesAreTheCornersUnderTheModelMatrix)
{
    // Worked corners: left x = bearing.x = 2, right 2 + 20 = 22, top y = bearing.y = 25, bottom 25
    // - 30 = -5; each vertex is x, y, z, w then u, v, and the UVs divide the atlas rectangle by
    // 1024, with v = 50/1024 at the top and 80/1024 at the bottom.
    KRCharacter2D glyph("A", record({20, 30}, {2, 25}, {100, 50, 120, 80}));
    auto v = glyph.getVertices();
    ASSERT_EQ(v.size(), 36u);
    // bottom left, top left, top right, top right, bottom right, bottom left
    const std::vector<float> expected = {
        2,  -5, 0, 1, 100 / 1024.0f, 80 / 1024.0f, 2,  25, 0, 1, 100 / 1024.0f, 50 / 1024.0f,
        22, 25, 0, 1, 120 / 1024.0f, 50 / 1024.0f, 22, 25, 0, 1, 120 / 1024.0f, 50 / 1024.0f,
        22, -5, 0, 1, 120 / 1024.0f, 80 / 1024.0f, 2,  -5, 0, 1, 100 / 1024.0f, 80 / 1024.0f};
    EXPECT_EQ(v, expected);

    // quadScale stretches the quad from its bottom-left corner while the bearing offsets stay
    // unscaled and the translation is added: bottom y 20 - 5 = 15, top 15 + 2 * 30 = 75.
    glyph.transform->setTranslation(10.0f, 20.0f, 30.0f);
    glyph.quadScale = 2.0f;
    v = glyph.getVertices();
    EXPECT_FLOAT_EQ(v[6], 12.0f);  // top left x
    EXPECT_FLOAT_EQ(v[7], 75.0f);  // top left y: 20 - 5 + 2 * 30
    EXPECT_FLOAT_EQ(v[8], 30.0f);
    EXPECT_FLOAT_EQ(v[12], 52.0f); // top right x: 10 + 2 + 2 * 20
}

TEST(Glyph2D, SpaceGivesCornersThatCoincideInPairs)
{
    // A zero-size record with zero bearing puts every corner's x and y at the origin; only the
    // first two floats of each six-float vertex are checked.
    const KRCharacter2D glyph(" ", record({0, 0}, {0, 0}, {40, 0, 40, 0}));
    const auto v = glyph.getVertices();
    ASSERT_EQ(v.size(), 36u);
    for (size_t corner = 0; corner < 6; ++corner) {
        EXPECT_EQ(v[corner * 6], 0.0f);
        EXPECT_EQ(v[corner * 6 + 1], 0.0f);
    }
}

// --- With GL: what initBuffers uploads and the destructor frees ------------

class GlyphBuffers : public testing::Test {
protected:
    // One context and one 3D font serve the whole suite; FreeType must be bound before the font
    // loads.
    static void SetUpTestSuite()
    {
        context = std::make_unique<KRTestGLContext>(64, 64);
        krBindFreeType();
        font3D = std::make_unique<KRFont3D>(krTestFontFile);
    }
    // The font goes before the context it made its GL names in.
    static void TearDownTestSuite()
    {
        font3D.reset();
        context.reset();
    }
    static inline std::unique_ptr<KRTestGLContext> context;
    static inline std::unique_ptr<KRFont3D> font3D;
};

using Attribute = KRVertexAttribute;

// Byte size of a vector as GLint, the type GL_BUFFER_SIZE is read into, so sizes compare without
// casts.
template <class T>
GLint bytes(const std::vector<T>& list)
{
    return static_cast<GLint>(list.size() * sizeof(T));
}

// Reads a whole buffer back through GL_COPY_READ_BUFFER, which leaves the array-buffer binding and
// the bound vertex array's element buffer untouched; a trailing partial element is dropped by the
// division.
template <class T>
std::vector<T> bufferContents(GLuint buffer)
{
    GLint size = 0;
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    std::vector<T> values(static_cast<size_t>(size) / sizeof(T));
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, size, values.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return values;
}

TEST_F(GlyphBuffers, Glyph3DUploadsEveryFaceWithItsLayout)
{
    const Character3D& mesh = font3D->getChar3D(u'A');
    ASSERT_FALSE(mesh.sideVertices.empty());
    auto letter = std::make_unique<KRCharacter3D>("A", mesh);
    // initBuffers is expected to leave neither an array buffer nor a vertex array bound.
    letter->initBuffers();
    GLint binding = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &binding);
    EXPECT_EQ(binding, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &binding);
    EXPECT_EQ(binding, 0);
    const KRGlyphBuffers& glyph = *letter->buffers();
    // The element count drawn must match the mesh's strip indices, restart markers included.
    EXPECT_EQ(glyph.stripIndexCount, static_cast<GLsizei>(mesh.stripIndices.size()));
    // The box wireframe draws from the glyph's box buffers.
    EXPECT_EQ(letter->vao, glyph.boxVao);
    EXPECT_EQ(letter->vbo, glyph.boxVbo);

    // The side buffer packs vertices, then normals, then UVs back to back, so each attribute's
    // offset is the byte size of the blocks before it: with 100 side vertices the normals start at
    // 1200 bytes.
    const auto sideNormalsAt = static_cast<std::uintptr_t>(bytes(mesh.sideVertices));
    const auto sideUVAt = sideNormalsAt + static_cast<std::uintptr_t>(bytes(mesh.sideNormals));
    // A value-initialised attribute; of it only enabled is compared, as disabled attributes keep
    // whatever else they had.
    const Attribute none{};
    struct Face {
        const char* name;
        GLuint vao;
        GLuint ebo;
        Attribute attributes[3];
    };
    const GLint side = static_cast<GLint>(glyph.sideVbo);
    // Each attribute is given as enabled, component count, stride in bytes, bound buffer and
    // offset: positions and normals take 3 floats (12 bytes), UVs 2 (8 bytes); only front and back
    // have an element buffer.
    const Face faces[] = {
        {"box", glyph.boxVao, 0, {{1, 3, 12, static_cast<GLint>(glyph.boxVbo), 0}, none, none}},
        {"front",
         glyph.frontVao,
         glyph.frontEbo,
         {{1, 3, 12, static_cast<GLint>(glyph.frontVbo), 0},
          {1, 3, 12, static_cast<GLint>(glyph.frontNormalVbo), 0},
          {1, 2, 8, static_cast<GLint>(glyph.frontUvVbo), 0}}},
        {"outline", glyph.outlineVao, 0, {{1, 3, 12, static_cast<GLint>(glyph.outlineVbo), 0}, none, none}},
        {"back",
         glyph.backVao,
         glyph.backEbo,
         {{1, 3, 12, static_cast<GLint>(glyph.backVbo), 0},
          {1, 3, 12, static_cast<GLint>(glyph.backNormalVbo), 0},
          {1, 2, 8, static_cast<GLint>(glyph.backUvVbo), 0}}},
        {"side", glyph.sideVao, 0, {{1, 3, 12, side, 0}, {1, 3, 12, side, sideNormalsAt}, {1, 2, 8, side, sideUVAt}}},
    };
    // Binding each vertex array lets krVertexAttribute and the element-buffer query read that
    // array's own state.
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        ASSERT_NE(face.vao, 0u);
        glBindVertexArray(face.vao);
        for (GLuint i = 0; i < 3; ++i) {
            const Attribute actual = krVertexAttribute(i);
            if (face.attributes[i].enabled == 0) {
                EXPECT_EQ(actual.enabled, 0) << "attribute " << i; // its other values do not matter
            } else {
                EXPECT_EQ(actual, face.attributes[i]) << "attribute " << i;
            }
        }
        GLint ebo = -1;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &ebo);
        EXPECT_EQ(ebo, static_cast<GLint>(face.ebo));
        // Unbinding keeps the next face's checks, and later tests, from reading this array's
        // state.
        glBindVertexArray(0);
    }

    // What each buffer holds, and how it was allocated.
    struct Store {
        GLuint buffer;
        GLint size;
        GLint usage;
    };
    // Each buffer with its expected size and usage: the box buffer is 108 floats of 4 bytes, the
    // two index buffers are GL_DYNAMIC_DRAW and all others GL_STATIC_DRAW; the back UV buffer is
    // sized from frontUV, so the back face is expected to reuse the front UVs.
    const Store stores[] = {
        {glyph.boxVbo, 108 * 4, GL_STATIC_DRAW},
        {glyph.frontVbo, bytes(mesh.frontVertices), GL_STATIC_DRAW},
        {glyph.frontNormalVbo, bytes(mesh.frontNormals), GL_STATIC_DRAW},
        {glyph.frontUvVbo, bytes(mesh.frontUV), GL_STATIC_DRAW},
        {glyph.frontEbo, bytes(mesh.stripIndices), GL_DYNAMIC_DRAW},
        {glyph.outlineVbo, bytes(mesh.outlinePoints), GL_STATIC_DRAW},
        {glyph.backVbo, bytes(mesh.backVertices), GL_STATIC_DRAW},
        {glyph.backNormalVbo, bytes(mesh.backNormals), GL_STATIC_DRAW},
        {glyph.backUvVbo, bytes(mesh.frontUV), GL_STATIC_DRAW},
        {glyph.backEbo, bytes(mesh.stripIndices), GL_DYNAMIC_DRAW},
        {glyph.sideVbo, bytes(mesh.sideVertices) + bytes(mesh.sideNormals) + bytes(mesh.sideUV), GL_STATIC_DRAW},
    };
    for (const Store& store : stores) {
        SCOPED_TRACE(testing::Message() << "buffer " << store.buffer);
        // krBufferStore gives the buffer's (size, usage) pair, compared here against the table.
        EXPECT_EQ(krBufferStore(store.buffer), std::make_pair(store.size, store.usage));
    }
    // The drawn face holds the mesh as it is, strips in their order.
    EXPECT_EQ(bufferContents<std::uint32_t>(glyph.frontEbo), mesh.stripIndices);
    EXPECT_EQ(bufferContents<glm::vec3>(glyph.frontVbo), mesh.frontVertices);
    EXPECT_EQ(bufferContents<glm::vec3>(glyph.frontNormalVbo), mesh.frontNormals);
    EXPECT_EQ(bufferContents<glm::vec2>(glyph.frontUvVbo), mesh.frontUV);
    EXPECT_EQ(bufferContents<float>(glyph.boxVbo), letter->boxVertices());
}

// A letter makes no GL name and frees none: the glyph's buffers are made by
// its first letter and deleted once the font and every letter of the glyph
// are gone, in either order.
TEST(GlyphLifetime, GlyphBuffersGoWithTheFontAndTheirLastLetter)
{
    // A context of its own, so the name recorder sees only the names this test makes and frees.
    const auto context = std::make_unique<KRTestGLContext>(64, 64);
    krBindFreeType();
    // Runs the same letters once with the font destroyed first and once with the letters destroyed
    // first.
    for (const bool fontFirst : {false, true}) {
        SCOPED_TRACE(fontFirst ? "font first" : "letters first");
        KRGLNameRecorder names;
        auto font = std::make_unique<KRFont3D>(krTestFontFile);
        std::vector<std::unique_ptr<KRCharacter3D>> letters;
        // Adds a letter and returns how many GL names its initBuffers made; the count is taken
        // after construction, so only initBuffers is measured.
        const auto madeBefore = [&](char16_t c) {
            letters.push_back(std::make_unique<KRCharacter3D>("", font->getChar3D(c)));
            const std::size_t made = names.madeCount();
            letters.back()->initBuffers();
            return names.madeCount() - made;
        };
        // The first A makes its glyph's sixteen names, a second A reuses them, and B makes sixteen
        // of its own.
        EXPECT_EQ(madeBefore(u'A'), 16u); // five vertex arrays and eleven buffers
        EXPECT_EQ(madeBefore(u'A'), 0u);
        EXPECT_EQ(madeBefore(u'B'), 16u);
        EXPECT_EQ(letters[0]->buffers(), letters[1]->buffers());
        EXPECT_NE(letters[0]->buffers(), letters[2]->buffers());
        // Both glyphs together: 2 x 16 = 32 names alive.
        const std::set<std::string> glyphNames = names.alive();
        EXPECT_EQ(glyphNames.size(), 32u);

        // One of two A letters goes; the other still holds A's buffers, so nothing is freed.
        letters[0].reset();
        EXPECT_EQ(names.alive(), glyphNames);
        if (fontFirst) {
            font.reset();
            // With the font gone, A is held by letters[1] and B by letters[2].
            EXPECT_EQ(names.alive(), glyphNames) << "the letters still hold their glyphs";
            letters[2].reset();
            // B's only letter is gone, so B's sixteen names go and A's sixteen stay.
            EXPECT_EQ(names.alive().size(), 16u) << "B had no letter left";
            letters.clear();
        } else {
            letters.clear();
            // Without letters the font still holds both glyphs, and only its reset frees them.
            EXPECT_EQ(names.alive(), glyphNames) << "the font keeps its glyphs";
            font.reset();
        }
        EXPECT_TRUE(names.alive().empty());
    }
}

// Reads a mat4 uniform of the program by name; starts at zero so an unread value shows as a zero
// matrix.
glm::mat4 uniformMatrix(const KRShader& program, const char* name)
{
    glm::mat4 value(0.0f);
    glGetUniformfv(program.program, glGetUniformLocation(program.program, name), &value[0][0]);
    return value;
}

// The caller sets the text program's camera, projection and colour; the 3D
// glyph's draw changes only its own model matrix, and takes the camera into
// its picking copy.
TEST_F(GlyphBuffers, Glyph3DDrawUploadsOnlyItsModelMatrix)
{
    KRShader program("shaders/3.3/default.vert", "shaders/3.3/default.frag");
    Camera camera(krTestCameraData(64, glm::vec3(1.0f, 2.0f, 30.0f)));
    camera.lookAt();

    const glm::mat4 callerCamera = glm::translate(glm::mat4(1.0f), glm::vec3(7.0f, 8.0f, 9.0f));
    const glm::mat4 callerProjection = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f, 0.25f, 2.0f));
    const glm::vec4 callerColour(0.1f, 0.2f, 0.3f, 1.0f);
    // The caller's camera, projection and colour are set first, as the draw is expected to leave
    // them as they are.
    program.useProgram();
    krUploadMatrix(program, "camera", callerCamera);
    krUploadMatrix(program, "projection", callerProjection);
    glUniform4fv(glGetUniformLocation(program.program, "diffuseColor"), 1, &callerColour[0]);

    KRCharacter3D glyph("A", font3D->getChar3D(u'A'));
    glyph.initBuffers();
    glyph.transform->setTranslation(3.0f, 4.0f, 5.0f);
    // Unbinding the program makes the check below show that draw itself makes the program current.
    glUseProgram(0);
    // The colour argument is red, unlike the caller's uniform, so a draw that uploaded it would
    // fail the colour check.
    glyph.draw(program, false, camera, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, static_cast<GLint>(program.program));
    EXPECT_EQ(uniformMatrix(program, "model"), glyph.transform->getMatrix());
    EXPECT_EQ(uniformMatrix(program, "camera"), callerCamera);
    EXPECT_EQ(uniformMatrix(program, "projection"), callerProjection);
    glm::vec4 colour(0.0f);
    glGetUniformfv(program.program, glGetUniformLocation(program.program, "diffuseColor"), &colour[0]);
    EXPECT_EQ(colour, callerColour);
    // The draw copies the camera's matrices and position into mcp, the picking copy.
    EXPECT_EQ(glyph.mcp.cameraMatrix, camera.getCameraMatrix());
    EXPECT_EQ(glyph.mcp.projection, camera.getProjectionMatrix());
    EXPECT_EQ(glyph.mcp.cameraPosition, camera.getPosition());
}

TEST_F(GlyphBuffers, Glyph2DHasOneQuadBufferOfItsOwn)
{
    // A default record is enough here: only the buffers are examined.
    auto glyph = std::make_unique<KRCharacter2D>("A", Character2D{});
    EXPECT_EQ(glyph->quadVao, 0u); // nothing made before initBuffers
    glyph->initBuffers();
    // The 2D glyph makes no box buffers, so the inherited vao and vbo stay 0.
    EXPECT_EQ(glyph->vao, 0u); // the base box buffers are not made
    EXPECT_EQ(glyph->vbo, 0u);
    GLint binding = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &binding);
    EXPECT_EQ(binding, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &binding);
    EXPECT_EQ(binding, 0);

    glBindVertexArray(glyph->quadVao);
    // Attribute 0 takes four floats per vertex (16-byte stride) from the quad buffer; the buffer
    // is 6 vertices x 4 floats x 4 bytes = 96 bytes, written often and so GL_DYNAMIC_DRAW.
    EXPECT_EQ(krVertexAttribute(0), (Attribute{1, 4, 16, static_cast<GLint>(glyph->quadVbo), 0}));
    glBindVertexArray(0);
    EXPECT_EQ(krBufferStore(glyph->quadVbo), std::make_pair(GLint(96), GLint(GL_DYNAMIC_DRAW)));

    const GLuint vao = glyph->quadVao;
    const GLuint vbo = glyph->quadVbo;
    // Unlike a 3D letter, the 2D glyph owns its quad names and its destruction deletes them.
    glyph.reset();
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_FALSE(glIsBuffer(vbo));
}

// The quad is written into its buffer by the first draw and again only when
// it changed; the buffer always holds the quad of the last draw.
TEST_F(GlyphBuffers, Glyph2DWritesItsQuadOnlyWhenItChanged)
{
    // Counts glBufferSubData calls, the way the quad reaches its buffer.
    KRGLCallCounter<krgl_glBufferSubData> writes;
    KRShader program("shaders/3.3/text2D.vert", "shaders/3.3/text2D.frag");
    Camera camera(krTestCameraData(64, glm::vec3(0.0f, 0.0f, 30.0f)));
    camera.lookAt();
    KRCharacter2D glyph("A", record({20, 30}, {2, 25}, {100, 50, 120, 80}));
    glyph.initBuffers();
    // Reads the buffer back: floats 0-1 are vertex 0 (bottom left) and 8-9 vertex 2 (top right),
    // in the corner order getVertices uses.
    const auto held = [&] {
        float quad[24];
        glBindBuffer(GL_ARRAY_BUFFER, glyph.quadVbo);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // Bottom left and top right corners: x, y of each.
        return std::vector<float>{quad[0], quad[1], quad[8], quad[9]};
    };
    struct Step {
        float scale;
        int draws;
        int writes;
        std::vector<float> corners;
    };
    // Each step sets the scale, draws some times and expects the running write count and the held
    // corners: three draws at scale 1 write once; scale 2 writes again (top right 2 + 2 * 20 = 42,
    // -5 + 2 * 30 = 55); a further draw at 2 writes nothing; back to 1 writes a third time.
    const Step steps[] = {
        {1.0f, 3, 1, {2, -5, 22, 25}},
        {2.0f, 2, 2, {2, -5, 42, 55}},
        {2.0f, 1, 2, {2, -5, 42, 55}},
        {1.0f, 1, 3, {2, -5, 22, 25}},
    };
    // Calls made while building the program and buffers are not counted.
    writes.reset();
    for (const Step& step : steps) {
        glyph.quadScale = step.scale;
        for (int i = 0; i < step.draws; ++i) {
            glyph.draw(program, false, camera, glm::vec4(1.0f));
        }
        EXPECT_EQ(writes.calls(), step.writes) << "scale " << step.scale;
        EXPECT_EQ(held(), step.corners) << "scale " << step.scale;
    }
    // New buffers hold nothing: the next draw writes the quad again.
    glyph.initBuffers();
    glyph.draw(program, false, camera, glm::vec4(1.0f));
    EXPECT_EQ(writes.calls(), 4);
    EXPECT_EQ(held(), steps[3].corners);
}

// A quad without area covers no pixel and is not drawn; any other is drawn
// once per draw.
TEST_F(GlyphBuffers, Glyph2DDrawsOnlyAQuadWithArea)
{
    // Counts glDrawArrays calls, one per drawn quad.
    KRGLCallCounter<krgl_glDrawArrays> draws;
    KRShader program("shaders/3.3/text2D.vert", "shaders/3.3/text2D.frag");
    Camera camera(krTestCameraData(64, glm::vec3(0.0f, 0.0f, 30.0f)));
    camera.lookAt();
    struct Case {
        glm::vec2 size;
        float scale;
        int draws;
    };
    // Each case has a zero width, a zero height or a zero scale, except the first; even scale 2
    // cannot give area to a quad of height 0.
    const Case cases[] = {
        {{20, 30}, 1.0f, 1}, {{0, 0}, 1.0f, 0}, {{0, 30}, 1.0f, 0}, {{20, 0}, 2.0f, 0}, {{20, 30}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        KRCharacter2D glyph("A", record(c.size, {2, 25}, {100, 50, 120, 80}));
        glyph.initBuffers();
        glyph.quadScale = c.scale;
        draws.reset();
        glyph.draw(program, false, camera, glm::vec4(1.0f));
        EXPECT_EQ(draws.calls(), c.draws) << c.size.x << " x " << c.size.y << " scale " << c.scale;
    }
}

// --- With GL: drawn glyphs appear where their outlines say ------------------

constexpr int windowSize = 256;

// A window pixel and whether the glyph should have inked it.
struct Window {
    glm::ivec2 pixel;
    bool inside;
};

// Projects a glyph-plane point to window pixels: clip space, divide by w, then map NDC -1..1 to
// 0..256, so NDC 0 lands on pixel 128.
glm::vec2 toWindow(const glm::mat4& all, glm::vec2 p)
{
    const glm::vec4 clip = all * glm::vec4(p, 0.0f, 1.0f);
    return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * static_cast<float>(windowSize);
}

// Both shader folders: GLSL 1.30 sources build on this context too.
class DrawnText : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        context = std::make_unique<KRTestGLContext>(windowSize, windowSize);
        krBindFreeType();
        font3D = std::make_unique<KRFont3D>(krTestFontFile);
        font2D = std::make_unique<KRFont2D>(krTestFontFile);
        // Looks at the middle of a 48-pixel glyph from close enough that one
        // glyph pixel covers about four window pixels.
        camera = std::make_unique<Camera>(krTestCameraData(windowSize, glm::vec3(20.0f, 15.0f, 70.0f)));
        camera->lookAt();
    }
    static void TearDownTestSuite()
    {
        camera.reset();
        font2D.reset();
        font3D.reset();
        context.reset();
    }

    // Before each test the window is white and depth testing is off, so an inked pixel can only be
    // the glyph's red over white.
    void SetUp() override
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
    }

    // Glyph space is brought to clip space by this product times the glyph's model matrix.
    static glm::mat4 viewProjection() { return camera->getProjectionMatrix() * camera->getCameraMatrix(); }

    // Builds a shader path from the folder parameter, e.g. shaders/3.1/default.vert.
    static std::string path(const char* program, const char* kind)
    {
        return std::string("shaders/") + GetParam() + "/" + program + kind;
    }

    // The thresholds leave room for small colour error while still telling red from white.
    static bool isRed(const KRTestGLContext::Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool isWhite(const KRTestGLContext::Pixel& p) { return p.r > 230 && p.g > 230 && p.b > 230; }

    // Checks the window pixels of the given sample points.
    static void expectPixels(const std::vector<Window>& samples)
    {
        // At least ten samples of each kind are required, so a test whose sampling found nothing
        // cannot pass.
        int inside = 0;
        int outside = 0;
        for (const Window& s : samples) {
            const auto p = context->readPixel(s.pixel.x, s.pixel.y);
            if (s.inside) {
                EXPECT_TRUE(isRed(p)) << "at " << s.pixel.x << "," << s.pixel.y << ": " << int(p.r) << " " << int(p.g)
                                      << " " << int(p.b);
                ++inside;
            } else {
                EXPECT_TRUE(isWhite(p)) << "at " << s.pixel.x << "," << s.pixel.y << ": " << int(p.r) << " "
                                        << int(p.g) << " " << int(p.b);
                ++outside;
            }
        }
        EXPECT_GE(inside, 10);
        EXPECT_GE(outside, 10);
    }

    static inline std::unique_ptr<KRTestGLContext> context;
    static inline std::unique_ptr<KRFont3D> font3D;
    static inline std::unique_ptr<KRFont2D> font2D;
    static inline std::unique_ptr<Camera> camera;
};

// Even-odd test of a point against the mesh's contours, and its distance to
// the nearest outline edge.
bool insideOutline(const Character3D& mesh, glm::vec2 p, float& distance)
{
    bool inside = false;
    // Starts far off so the first edge sets the distance; with no contours the point is outside at
    // that distance.
    distance = 1e30f;
    for (const Contour& contour : mesh.contours) {
        const auto& ring = contour.points;
        for (size_t i = 0; i < ring.size(); ++i) {
            const glm::vec2 a(ring[i]);
            // The modulo closes each ring by joining its last point back to the first.
            const glm::vec2 b(ring[(i + 1) % ring.size()]);
            // Casts a ray towards +x: an edge whose ends lie on opposite sides of p.y and whose
            // crossing lies right of p flips the state.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
                inside = !inside;
            }
            const glm::vec2 ab = b - a;
            // Projects p onto the edge, clamped to its ends; the 1e-12 floor keeps a zero-length
            // edge from dividing by zero.
            const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
            distance = std::min(distance, glm::length(p - (a + t * ab)));
        }
    }
    return inside;
}

TEST_P(DrawnText, Glyph3DFillsItsOutline)
{
    KRShader shader(path("default", ".vert"), path("default", ".frag"));
    const Character3D& mesh = font3D->getChar3D(u'A');
    // Two glyph objects share the mesh; the one that goes takes nothing of it.
    auto other = std::make_unique<KRCharacter3D>("A", mesh);
    other->initBuffers();
    KRCharacter3D glyph("A", mesh);
    glyph.initBuffers();
    other.reset();
    EXPECT_EQ(glyph.glyph, &mesh);
    // Glyph units are 1/64 pixel; the glyph stands 3 pixels right, 2 up.
    const float scale = 1.0f / 64.0f;
    glyph.transform->setTranslation(3.0f, 2.0f, 0.0f);
    glyph.transform->setScaling(scale, scale, scale);

    // The caller sets camera, projection and red; the draw's own colour argument is zero and must
    // not be what is seen.
    shader.useProgram();
    krUploadMatrix(shader, "camera", camera->getCameraMatrix());
    krUploadMatrix(shader, "projection", camera->getProjectionMatrix());
    glUniform4f(glGetUniformLocation(shader.program, "diffuseColor"), 1.0f, 0.0f, 0.0f, 1.0f);
    glyph.draw(shader, false, *camera, glm::vec4(0.0f));
    GLint restart = 0;
    // After the draw primitive restart is expected on, with index 0xFFFF.
    glGetIntegerv(GL_PRIMITIVE_RESTART_INDEX, &restart);
    EXPECT_EQ(restart, 0xFFFF);
    EXPECT_TRUE(glIsEnabled(GL_PRIMITIVE_RESTART));

    // Sample window pixels; keep those clearly inside or outside the outline.
    const glm::mat4 all = viewProjection() * glyph.transform->getMatrix();
    const glm::mat4 back = glm::inverse(all);
    // Worked value: 3 * 64 * 50 / 256 = 37.5 glyph units.
    const float margin = 3.0f * 64.0f * 50.0f / windowSize; // about three window pixels, in glyph units
    std::vector<Window> samples;
    // Samples every twelfth pixel from 8 to 248, a 21 x 21 grid.
    for (int y = 8; y < windowSize; y += 12) {
        for (int x = 8; x < windowSize; x += 12) {
            // The window point on the glyph's plane (z = 0 in glyph space).
            const glm::vec2 ndc = (glm::vec2(x, y) + 0.5f) / float(windowSize) * 2.0f - 1.0f;
            glm::vec4 nearPoint = back * glm::vec4(ndc, -1.0f, 1.0f);
            glm::vec4 farPoint = back * glm::vec4(ndc, 1.0f, 1.0f);
            nearPoint /= nearPoint.w;
            farPoint /= farPoint.w;
            // Unprojects the near and far ends of the pixel's ray and finds where it crosses z =
            // 0, the plane of the glyph's front face.
            const float t = nearPoint.z / (nearPoint.z - farPoint.z);
            const glm::vec2 p = glm::vec2(nearPoint + t * (farPoint - nearPoint));
            float distance = 0.0f;
            const bool inside = insideOutline(mesh, p, distance);
            // Points nearer an edge than the margin are dropped, as their pixels may be partly
            // covered.
            if (distance > margin) {
                samples.push_back({{x, y}, inside});
            }
        }
    }
    expectPixels(samples);
}

// The bitmap pixels of a glyph whose neighbours all agree: full ink or none.
std::vector<Window> bitmapSamples(const Character2D& record, const glm::mat4& all)
{
    const int w = static_cast<int>(record.size.x);
    const int h = static_cast<int>(record.size.y);
    std::vector<unsigned char> bitmap(static_cast<size_t>(w * h));
    // The glyph's own texture is read back, one byte per texel; pack alignment 1 keeps rows of w
    // bytes unpadded.
    glBindTexture(GL_TEXTURE_2D, record.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Texels outside the bitmap count as empty, so the blank surround becomes outside samples.
    const auto at = [&](int i, int j) {
        return i < 0 || j < 0 || i >= h || j >= w ? 0 : int(bitmap[static_cast<size_t>(i * w + j)]);
    };
    std::vector<Window> samples;
    // Runs two texels past each side of the bitmap to gain outside samples around it.
    for (int i = -2; i < h + 2; ++i) {
        for (int j = -2; j < w + 2; ++j) {
            int low = 255;
            int high = 0;
            for (int di = -1; di <= 1; ++di) {
                for (int dj = -1; dj <= 1; ++dj) {
                    low = std::min(low, at(i + di, j + dj));
                    high = std::max(high, at(i + di, j + dj));
                }
            }
            // A texel is kept only when its 3 x 3 neighbourhood is all 255 or all 0; mixed ones
            // lie on an edge.
            if (low < 255 && high > 0) {
                continue;
            }
            // Bitmap row i counts from the top; texel centre in glyph pixels.
            const glm::vec2 p(record.bearing.x + j + 0.5f, record.bearing.y - i - 0.5f);
            const glm::vec2 window = toWindow(all, p);
            // Truncation picks the window pixel that holds the projected texel centre.
            samples.push_back({glm::ivec2(window), low == 255});
        }
    }
    return samples;
}

TEST_P(DrawnText, Glyph2DShowsItsBitmap)
{
    KRShader program(path("text2D", ".vert"), path("text2D", ".frag"));
    const Character2D& record = font2D->characters.at(u'A');
    KRCharacter2D glyph("A", record);
    glyph.initBuffers();
    glyph.transform->setTranslation(3.0f, 2.0f, 0.0f);
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    glyph.draw(program, false, *camera, red);
    // The draw is expected to record the colour it was given.
    EXPECT_EQ(glyph.currentColor, red);
    expectPixels(bitmapSamples(record, viewProjection() * glyph.transform->getMatrix()));
}

TEST_P(DrawnText, BatchedGlyphShowsTheSameBitmapFromTheAtlas)
{
    KRShader program(path("text2DStatic", ".vert"), path("text2DStatic", ".frag"));
    const Character2D& record = font2D->characters.at(u'A');
    KRCharacter2D glyph("A", record);
    glyph.transform->setTranslation(3.0f, 2.0f, 0.0f);
    // getVertices already applies the translation, so the batched draw below uses an identity
    // model matrix.
    const std::vector<float> vertices = glyph.getVertices();

    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // Each vertex is six floats (24 bytes): position as four floats, then the atlas UV as two at
    // byte 16.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 24, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);

    program.useProgram();
    krUploadMatrix(program, "model", glm::mat4(1.0f));
    krUploadMatrix(program, "camera", camera->getCameraMatrix());
    krUploadMatrix(program, "projection", camera->getProjectionMatrix());
    glUniform4f(glGetUniformLocation(program.program, "diffuseColor"), 1.0f, 0.0f, 0.0f, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    // The batched glyph samples the shared atlas, not the glyph's own texture, so matching pixels
    // show the UVs pick the right rectangle.
    glBindTexture(GL_TEXTURE_2D, font2D->atlasTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);

    // The same samples as the single-glyph test, taken from the glyph's own bitmap.
    expectPixels(bitmapSamples(record, viewProjection() * glyph.transform->getMatrix()));
}

INSTANTIATE_TEST_SUITE_P(Folders, DrawnText, testing::Values("3.1", "3.3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names drop the dot: characters 0 and 2 of "3.1" give Folder31.
                             return std::string("Folder") + info.param[0] + info.param[2];
                         });

} // namespace
