#include "krboxmesh.h"
#include "krcamera.h"
#include "krshader.h"
#include "krtestcamera.h"
#include "krtestframebuffer.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// --- Without GL: the vertex list --------------------------------------------

struct VertexCase {
    int index;
    std::array<float, 8> expected; // x, y, z, u, v, nx, ny, nz
};

TEST(BoxVertices, TableOfTwoByOneByHalf)
{
    const std::vector<float> v = krBoxVertices(2.0f, 1.0f, 0.5f);
    ASSERT_EQ(v.size(), 288u);
    // Every vertex: position, texture coordinates, normal.
    const VertexCase cases[] = {
        {0, {-1, -0.5f, -0.25f, 0, 0, 0, 0, -1}}, {1, {1, -0.5f, -0.25f, 1, 0, 0, 0, -1}},
        {2, {1, 0.5f, -0.25f, 1, 1, 0, 0, -1}}, {3, {1, 0.5f, -0.25f, 1, 1, 0, 0, -1}},
        {4, {-1, 0.5f, -0.25f, 0, 1, 0, 0, -1}}, {5, {-1, -0.5f, -0.25f, 0, 0, 0, 0, -1}},
        {6, {-1, -0.5f, 0.25f, 0, 0, 0, 0, 1}}, {7, {1, -0.5f, 0.25f, 1, 0, 0, 0, 1}},
        {8, {1, 0.5f, 0.25f, 1, 1, 0, 0, 1}}, {9, {1, 0.5f, 0.25f, 1, 1, 0, 0, 1}},
        {10, {-1, 0.5f, 0.25f, 0, 1, 0, 0, 1}}, {11, {-1, -0.5f, 0.25f, 0, 0, 0, 0, 1}},
        {12, {-1, 0.5f, 0.25f, 1, 1, -1, 0, 0}}, {13, {-1, 0.5f, -0.25f, 0, 1, -1, 0, 0}},
        {14, {-1, -0.5f, -0.25f, 0, 0, -1, 0, 0}}, {15, {-1, -0.5f, -0.25f, 0, 0, -1, 0, 0}},
        {16, {-1, -0.5f, 0.25f, 1, 0, -1, 0, 0}}, {17, {-1, 0.5f, 0.25f, 1, 1, -1, 0, 0}},
        {18, {1, 0.5f, 0.25f, 1, 1, 1, 0, 0}}, {19, {1, 0.5f, -0.25f, 0, 1, 1, 0, 0}},
        {20, {1, -0.5f, -0.25f, 0, 0, 1, 0, 0}}, {21, {1, -0.5f, -0.25f, 0, 0, 1, 0, 0}},
        {22, {1, -0.5f, 0.25f, 1, 0, 1, 0, 0}}, {23, {1, 0.5f, 0.25f, 1, 1, 1, 0, 0}},
        {24, {-1, -0.5f, -0.25f, 0, 1, 0, -1, 0}}, {25, {1, -0.5f, -0.25f, 1, 1, 0, -1, 0}},
        {26, {1, -0.5f, 0.25f, 1, 0, 0, -1, 0}}, {27, {1, -0.5f, 0.25f, 1, 0, 0, -1, 0}},
        {28, {-1, -0.5f, 0.25f, 0, 0, 0, -1, 0}}, {29, {-1, -0.5f, -0.25f, 0, 1, 0, -1, 0}},
        {30, {-1, 0.5f, -0.25f, 0, 1, 0, 1, 0}}, {31, {1, 0.5f, -0.25f, 1, 1, 0, 1, 0}},
        {32, {1, 0.5f, 0.25f, 1, 0, 0, 1, 0}}, {33, {1, 0.5f, 0.25f, 1, 0, 0, 1, 0}},
        {34, {-1, 0.5f, 0.25f, 0, 0, 0, 1, 0}}, {35, {-1, 0.5f, -0.25f, 0, 1, 0, 1, 0}},
    };
    for (const VertexCase& c : cases) {
        const std::array<float, 8> actual = {v[c.index * 8],     v[c.index * 8 + 1], v[c.index * 8 + 2],
                                             v[c.index * 8 + 3], v[c.index * 8 + 4], v[c.index * 8 + 5],
                                             v[c.index * 8 + 6], v[c.index * 8 + 7]};
        EXPECT_EQ(actual, c.expected) << "vertex " << c.index;
    }
}

// Every vertex lies on the face its normal names, and each face is two
// triangles that close on their first corner.
TEST(BoxVertices, EachFaceLiesOnItsPlane)
{
    const glm::vec3 half(1.5f, 0.75f, 2.0f);
    const std::vector<float> v = krBoxVertices(3.0f, 1.5f, 4.0f);
    const glm::vec3 normals[] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int i = 0; i < 36; ++i) {
        const float* p = &v[static_cast<size_t>(i * 8)];
        const glm::vec3 position(p[0], p[1], p[2]);
        const glm::vec3 normal(p[5], p[6], p[7]);
        EXPECT_EQ(normal, normals[i / 6]) << "vertex " << i;
        EXPECT_EQ(glm::dot(position, normal), glm::dot(half, glm::abs(normal))) << "vertex " << i;
        EXPECT_EQ(glm::abs(position), half) << "vertex " << i;
    }
    for (int face = 0; face < 6; ++face) {
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(v[(face * 6 + 5) * 8 + k], v[face * 6 * 8 + k]) << "face " << face;
            EXPECT_EQ(v[(face * 6 + 3) * 8 + k], v[(face * 6 + 2) * 8 + k]) << "face " << face;
        }
    }
}

// --- With GL ------------------------------------------------------------------

class BoxGL : public testing::Test {
protected:
    static void SetUpTestSuite() { context = std::make_unique<KRTestGLContext>(64, 64); }
    static void TearDownTestSuite() { context.reset(); }
    static inline std::unique_ptr<KRTestGLContext> context;
};

struct Attribute {
    GLint enabled, size, stride, type, normalised, buffer;
    std::uintptr_t offset;
    bool operator==(const Attribute&) const = default;
};

Attribute attribute(GLuint index)
{
    Attribute a{};
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalised);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    a.offset = reinterpret_cast<std::uintptr_t>(pointer);
    return a;
}

TEST_F(BoxGL, SetSizeBuildsThePickingBoxAndTheVertexArray)
{
    KRBoxComponent box("box");
    EXPECT_EQ(box.boxVao, 0u);
    EXPECT_TRUE(box.boxVertices.empty());
    box.setSize(2.0f, 1.0f, 0.5f);
    EXPECT_EQ(box.width, 2.0f);
    EXPECT_EQ(box.height, 1.0f);
    EXPECT_EQ(box.depth, 0.5f);
    EXPECT_EQ(box.boxVertices, krBoxVertices(2.0f, 1.0f, 0.5f));

    ASSERT_NE(box.aabb, nullptr);
    const auto& triangles = box.aabb->getBoxTriangles();
    ASSERT_EQ(triangles.size(), 12u);
    for (size_t k = 0; k < triangles.size(); ++k) {
        const glm::vec4 corners[] = {triangles[k].p0, triangles[k].p1, triangles[k].p2};
        for (size_t j = 0; j < 3; ++j) {
            const float* v = &box.boxVertices[(3 * k + j) * 8];
            EXPECT_EQ(corners[j], glm::vec4(v[0], v[1], v[2], 1.0f)) << "triangle " << k << " corner " << j;
        }
    }
    EXPECT_FLOAT_EQ(box.aabb->minX, -1.03f);
    EXPECT_FLOAT_EQ(box.aabb->maxX, 1.03f);
    EXPECT_FLOAT_EQ(box.aabb->minY, -0.515f);
    EXPECT_FLOAT_EQ(box.aabb->maxY, 0.515f);
    EXPECT_FLOAT_EQ(box.aabb->minZ, -0.2575f);
    EXPECT_FLOAT_EQ(box.aabb->maxZ, 0.2575f);
    EXPECT_EQ(box.aabb->getBoxVertices().size(), 108u);

    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    ASSERT_TRUE(glIsVertexArray(box.boxVao));
    glBindVertexArray(box.boxVao);
    const GLint buffer = static_cast<GLint>(box.boxVbo);
    EXPECT_EQ(attribute(0), (Attribute{1, 3, 32, GL_FLOAT, 0, buffer, 0}));
    EXPECT_EQ(attribute(1), (Attribute{1, 3, 32, GL_FLOAT, 0, buffer, 20}));
    EXPECT_EQ(attribute(2), (Attribute{1, 2, 32, GL_FLOAT, 0, buffer, 12}));
    glBindVertexArray(0);

    glBindBuffer(GL_COPY_READ_BUFFER, box.boxVbo);
    GLint size = 0;
    GLint usage = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_USAGE, &usage);
    std::vector<float> stored(288);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, 1152, stored.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    EXPECT_EQ(size, 1152);
    EXPECT_EQ(usage, GL_STATIC_DRAW);
    EXPECT_EQ(stored, box.boxVertices);
    // The wireframe of the picking box, made by the base.
    EXPECT_TRUE(glIsVertexArray(box.vao));
}

TEST_F(BoxGL, EveryGLNameIsFreedOnResizeAndDestruction)
{
    auto box = std::make_unique<KRBoxComponent>("box");
    box->setSize(1.0f, 1.0f, 1.0f);
    const GLuint first[] = {box->boxVao, box->vao};
    const GLuint firstBuffers[] = {box->boxVbo, box->vbo};
    box->setSize(2.0f, 2.0f, 2.0f);
    for (GLuint name : first) {
        EXPECT_FALSE(glIsVertexArray(name)) << name;
    }
    for (GLuint name : firstBuffers) {
        EXPECT_FALSE(glIsBuffer(name)) << name;
    }
    const GLuint arrays[] = {box->boxVao, box->vao};
    const GLuint buffers[] = {box->boxVbo, box->vbo};
    for (GLuint name : arrays) {
        EXPECT_TRUE(glIsVertexArray(name)) << name;
    }
    box.reset();
    for (GLuint name : arrays) {
        EXPECT_FALSE(glIsVertexArray(name)) << name;
    }
    for (GLuint name : buffers) {
        EXPECT_FALSE(glIsBuffer(name)) << name;
    }
}

// Two overlapping boxes drawn through the shared sequence: stencil 1 under
// either, 0 elsewhere; the second box is drawn in front and stays visible.
class DrawnBoxes : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { context = std::make_unique<KRTestGLContext>(64, 64); }
    static void TearDownTestSuite() { context.reset(); }
    static inline std::unique_ptr<KRTestGLContext> context;
};

// Shows the box draw sequence of the base to the test.
class DrawableBox : public KRBoxComponent {
public:
    using KRBoxComponent::KRBoxComponent;
    using KRBoxComponent::drawBox;
};

TEST_P(DrawnBoxes, OverlappingBoxesLeaveStencilOneUnderBoth)
{
    constexpr int size = 64;
    KRTestFramebuffer target(size, size);
    const std::string folder = std::string("shaders/") + GetParam() + "/";
    KRShader program(folder + "default.vert", folder + "default.frag");
    Camera camera(krTestCameraData(size, glm::vec3(0.0f, 0.0f, 10.0f)));
    camera.lookAt();

    target.clear();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glDepthFunc(GL_LESS);
    DrawableBox left("left");
    DrawableBox right("right");
    for (DrawableBox* box : {&left, &right}) {
        box->setSize(2.0f, 2.0f, 1.0f);
        box->setShader(&program);
    }
    left.transform->setTranslation(-0.6f, 0.0f, 0.0f);
    right.transform->setTranslation(0.6f, 0.0f, 0.5f);
    left.setColor(glm::vec4(1, 0, 0, 1));
    right.setColor(glm::vec4(0, 0, 1, 1));
    left.drawBox(camera);
    right.drawBox(camera);

    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);

    // Window x of world x at the boxes' front faces (about 4.3 pixels a unit).
    const auto column = [&](float x, float z) {
        const glm::vec4 clip = camera.getProjectionMatrix() * camera.getCameraMatrix() * glm::vec4(x, 0, z, 1);
        return static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * size);
    };
    const int y = size / 2;
    struct Sample {
        int x;
        int stencil;
        glm::ivec4 colour;
    };
    const Sample samples[] = {
        {column(-1.4f, 0.5f), 1, {255, 0, 0, 255}}, // left only
        {column(0.0f, 1.0f), 1, {0, 0, 255, 255}},  // both: the right one in front
        {column(1.4f, 1.0f), 1, {0, 0, 255, 255}},  // right only
        {column(-2.2f, 0.5f), 0, {255, 255, 255, 255}},
        {column(2.2f, 1.0f), 0, {255, 255, 255, 255}},
    };
    for (const Sample& s : samples) {
        EXPECT_EQ(target.stencil(s.x, y), s.stencil) << "x " << s.x;
        EXPECT_EQ(target.colour(s.x, y), s.colour) << "x " << s.x;
    }
}

INSTANTIATE_TEST_SUITE_P(ShaderFolders, DrawnBoxes, testing::Values("3.1", "3.3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == '3' && info.param[2] == '1' ? "GLSL130" : "GLSL330");
                         });

} // namespace
