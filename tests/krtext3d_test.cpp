#include "krcamera.h"
#include "krfont.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krtestfont.h"
#include "krtestglcontext.h"
#include "krtext3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {


// --- Without GL: boxes, pick triangles, order -------------------------------

Character3D meshWithOutline(const std::vector<glm::vec3>& outline)
{
    Character3D mesh{Character{}};
    mesh.outlinePoints = outline;
    return mesh;
}

struct BoxCase {
    const char* name;
    std::vector<glm::vec3> outline;
    glm::vec2 x, y; // expected extent
};

class GlyphBox : public testing::TestWithParam<BoxCase> {};

TEST_P(GlyphBox, CoversTheOutlineAndAtLeastTheUnitSquare)
{
    const BoxCase& c = GetParam();
    const Character3D mesh = meshWithOutline(c.outline);
    const KRCharacter3D glyph("g", mesh);
    EXPECT_EQ(glyph.extentX, c.x);
    EXPECT_EQ(glyph.extentY, c.y);
    ASSERT_EQ(glyph.boxVertices.size(), 108u);
    // The first triangle of the front face and the last of the bottom face.
    const std::vector<float> first(glyph.boxVertices.begin(), glyph.boxVertices.begin() + 9);
    EXPECT_EQ(first, (std::vector<float>{c.x.x, c.y.x, 0, c.x.y, c.y.x, 0, c.x.y, c.y.y, 0}));
    const std::vector<float> last(glyph.boxVertices.end() - 9, glyph.boxVertices.end());
    EXPECT_EQ(last, (std::vector<float>{c.x.y, c.y.x, -100, c.x.x, c.y.x, -100, c.x.x, c.y.x, 0}));
    ASSERT_NE(glyph.aabb, nullptr);
    EXPECT_EQ(glyph.aabb->getBoxTriangles().size(), 12u);
    EXPECT_EQ(glyph.aabb->getBoxVertices(), glyph.boxVertices);
    EXPECT_EQ(glyph.aabb->minX, c.x.x);
    EXPECT_EQ(glyph.aabb->maxX, c.x.y);
    EXPECT_EQ(glyph.aabb->minY, c.y.x);
    EXPECT_EQ(glyph.aabb->maxY, c.y.y);
    EXPECT_EQ(glyph.aabb->minZ, -100.0f);
    EXPECT_EQ(glyph.aabb->maxZ, 0.0f);
}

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
    mesh.backVertices = {{0, 0, -100.5f}, {1, 0, -100.5f}, {0, 1, -100.5f}};
    mesh.sideVertices = {{5, 5, 0}, {5, 5, -100}};
    const KRCharacter3D glyph("g", mesh);
    ASSERT_EQ(glyph.pickTriangles.size(), 3u);
    EXPECT_EQ(glyph.pickTriangles[1][0], glm::vec3(1, 0, 0));
    EXPECT_EQ(glyph.pickTriangles[1][2], glm::vec3(1, 1, 0));
    EXPECT_EQ(glyph.pickTriangles[2][2], glm::vec3(0, 1, -100.5f));
    EXPECT_EQ(glyph.glyph, &mesh);
}

TEST(Glyph3D, OrdersByHeightThenLeftToRight)
{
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
    KRCharacter2D glyph("A", record({20, 30}, {2, 25}, {100, 50, 120, 80}));
    auto v = glyph.getVertices();
    ASSERT_EQ(v.size(), 36u);
    // bottom left, top left, top right, top right, bottom right, bottom left
    const std::vector<float> expected = {
        2,  -5, 0, 1, 100 / 1024.0f, 80 / 1024.0f, 2,  25, 0, 1, 100 / 1024.0f, 50 / 1024.0f,
        22, 25, 0, 1, 120 / 1024.0f, 50 / 1024.0f, 22, 25, 0, 1, 120 / 1024.0f, 50 / 1024.0f,
        22, -5, 0, 1, 120 / 1024.0f, 80 / 1024.0f, 2,  -5, 0, 1, 100 / 1024.0f, 80 / 1024.0f};
    EXPECT_EQ(v, expected);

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
    const KRCharacter2D glyph(" ", record({0, 0}, {0, 0}, {40, 0, 40, 0}));
    const auto v = glyph.getVertices();
    ASSERT_EQ(v.size(), 36u);
    for (size_t corner = 0; corner < 6; ++corner) {
        EXPECT_EQ(v[corner * 6], 0.0f);
        EXPECT_EQ(v[corner * 6 + 1], 0.0f);
    }
}

// --- With GL: drawn glyphs appear where their outlines say ------------------

constexpr int windowSize = 256;

struct Window {
    glm::ivec2 pixel;
    bool inside;
};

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
        CameraData data;
        data.width = windowSize;
        data.height = windowSize;
        data.fov = 45.0f;
        // Looks at the middle of a 48-pixel glyph from close enough that one
        // glyph pixel covers about four window pixels.
        data.position = glm::vec3(20.0f, 15.0f, 70.0f);
        data.target = glm::vec3(0.0f, 0.0f, -1.0f);
        data.up = glm::vec3(0.0f, 1.0f, 0.0f);
        camera = std::make_unique<Camera>(data);
        camera->lookAt();
    }
    static void TearDownTestSuite()
    {
        camera.reset();
        font2D.reset();
        font3D.reset();
        context.reset();
    }

    void SetUp() override
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
    }

    static glm::mat4 viewProjection() { return camera->getProjectionMatrix() * camera->getCameraMatrix(); }

    static std::string path(const char* program, const char* kind)
    {
        return std::string("shaders/") + GetParam() + "/" + program + kind;
    }

    static bool isRed(const KRTestGLContext::Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }
    static bool isWhite(const KRTestGLContext::Pixel& p) { return p.r > 230 && p.g > 230 && p.b > 230; }

    // Checks the window pixels of the given sample points.
    static void expectPixels(const std::vector<Window>& samples)
    {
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
    distance = 1e30f;
    for (const Contour& contour : mesh.contours) {
        const auto& ring = contour.points;
        for (size_t i = 0; i < ring.size(); ++i) {
            const glm::vec2 a(ring[i]);
            const glm::vec2 b(ring[(i + 1) % ring.size()]);
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
                inside = !inside;
            }
            const glm::vec2 ab = b - a;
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

    shader.useProgram();
    krUploadMatrix(shader, "camera", camera->getCameraMatrix());
    krUploadMatrix(shader, "projection", camera->getProjectionMatrix());
    glUniform4f(glGetUniformLocation(shader.program, "diffuseColor"), 1.0f, 0.0f, 0.0f, 1.0f);
    glyph.draw(shader, false, *camera, glm::vec4(0.0f));
    GLint restart = 0;
    glGetIntegerv(GL_PRIMITIVE_RESTART_INDEX, &restart);
    EXPECT_EQ(restart, 0xFFFF);
    EXPECT_TRUE(glIsEnabled(GL_PRIMITIVE_RESTART));

    // Sample window pixels; keep those clearly inside or outside the outline.
    const glm::mat4 all = viewProjection() * glyph.transform->getMatrix();
    const glm::mat4 back = glm::inverse(all);
    const float margin = 3.0f * 64.0f * 50.0f / windowSize; // about three window pixels, in glyph units
    std::vector<Window> samples;
    for (int y = 8; y < windowSize; y += 12) {
        for (int x = 8; x < windowSize; x += 12) {
            // The window point on the glyph's plane (z = 0 in glyph space).
            const glm::vec2 ndc = (glm::vec2(x, y) + 0.5f) / float(windowSize) * 2.0f - 1.0f;
            glm::vec4 nearPoint = back * glm::vec4(ndc, -1.0f, 1.0f);
            glm::vec4 farPoint = back * glm::vec4(ndc, 1.0f, 1.0f);
            nearPoint /= nearPoint.w;
            farPoint /= farPoint.w;
            const float t = nearPoint.z / (nearPoint.z - farPoint.z);
            const glm::vec2 p = glm::vec2(nearPoint + t * (farPoint - nearPoint));
            float distance = 0.0f;
            const bool inside = insideOutline(mesh, p, distance);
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
    glBindTexture(GL_TEXTURE_2D, record.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const auto at = [&](int i, int j) {
        return i < 0 || j < 0 || i >= h || j >= w ? 0 : int(bitmap[static_cast<size_t>(i * w + j)]);
    };
    std::vector<Window> samples;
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
            if (low < 255 && high > 0) {
                continue;
            }
            // Bitmap row i counts from the top; texel centre in glyph pixels.
            const glm::vec2 p(record.bearing.x + j + 0.5f, record.bearing.y - i - 0.5f);
            const glm::vec2 window = toWindow(all, p);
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
    EXPECT_EQ(glyph.currentColor, red);
    expectPixels(bitmapSamples(record, viewProjection() * glyph.transform->getMatrix()));
}

TEST_P(DrawnText, BatchedGlyphShowsTheSameBitmapFromTheAtlas)
{
    KRShader program(path("text2DStatic", ".vert"), path("text2DStatic", ".frag"));
    const Character2D& record = font2D->characters.at(u'A');
    KRCharacter2D glyph("A", record);
    glyph.transform->setTranslation(3.0f, 2.0f, 0.0f);
    const std::vector<float> vertices = glyph.getVertices();

    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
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
    glBindTexture(GL_TEXTURE_2D, font2D->atlasTexture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);

    expectPixels(bitmapSamples(record, viewProjection() * glyph.transform->getMatrix()));
}

INSTANTIATE_TEST_SUITE_P(Folders, DrawnText, testing::Values("3.1", "3.3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string("Folder") + info.param[0] + info.param[2];
                         });

} // namespace
