#include "krimage.h"

#include "krcamera.h"
#include "krglnames.h"
#include "krtestdrawstate.h"
#include "krglquery.h"
#include "krlibraries.h"
#include "krloadimage.h"
#include "krshader.h"
#include "krtestcamera.h"
#include "krtestfolder.h"
#include "krtestframebuffer.h"
#include "krtestglcontext.h"
#include "krtestimage.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int windowSize = 64;

// --- Without GL: the quad and the picking box ------------------------------

TEST(ImageQuad, SetSizeAnchorsTheQuadAtItsLowerLeftCorner)
{
    Camera camera(krTestCameraData(windowSize, glm::vec3(0.0f, 0.0f, 5.0f)));
    KRImage image("picture", 0, camera);
    image.setSize(2.0f, 1.0f, 0.0f);

    const std::array<float, 24> expected = {0, 0, 0, 0, //
                                            0, 1, 0, 1, //
                                            2, 1, 1, 1, //
                                            2, 1, 1, 1, //
                                            2, 0, 1, 0, //
                                            0, 0, 0, 0};
    EXPECT_EQ(image.quad, expected);
    EXPECT_EQ(glm::vec3(image.width, image.height, image.depth), glm::vec3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(image.quadVao, 0u) << "setSize makes no buffers";

    ASSERT_TRUE(image.aabb);
    const KRAABB& box = *image.aabb;
    EXPECT_FLOAT_EQ(box.minX, 0.0f);
    EXPECT_FLOAT_EQ(box.maxX, 2.06f);
    EXPECT_FLOAT_EQ(box.minY, 0.0f);
    EXPECT_FLOAT_EQ(box.maxY, 1.03f);
    EXPECT_EQ(box.minZ, 0.0f);
    EXPECT_EQ(box.maxZ, 0.0f);

    // Two picking triangles over the quad's own corners.
    const auto& triangles = box.getBoxTriangles();
    ASSERT_EQ(triangles.size(), 2u);
    const glm::vec4 corners[6] = {{0, 0, 0, 1}, {0, 1, 0, 1}, {2, 1, 0, 1}, {2, 1, 0, 1}, {2, 0, 0, 1}, {0, 0, 0, 1}};
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(triangles[t].p0, corners[3 * t]) << t;
        EXPECT_EQ(triangles[t].p1, corners[3 * t + 1]) << t;
        EXPECT_EQ(triangles[t].p2, corners[3 * t + 2]) << t;
    }
}

// --- With GL ---------------------------------------------------------------

class ImageGL : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        context = std::make_unique<KRTestGLContext>(windowSize, windowSize);
        krBindFreeImage();
        // Looks straight at the middle of a 2 x 1 image at the origin.
        camera = std::make_unique<Camera>(krTestCameraData(windowSize, glm::vec3(1.0f, 0.5f, 4.0f)));
        camera->lookAt();
    }
    static void TearDownTestSuite()
    {
        camera.reset();
        context.reset();
    }

    void SetUp() override
    {
        target.clear();
    }

    // A 4 x 4 picture of four colours, one per quarter, loaded as the game
    // loads its pictures.
    static GLuint loadQuarters()
    {
        const KRTestRGBA r{255, 0, 0, 255}, g{0, 255, 0, 255}, b{0, 0, 255, 255}, y{255, 255, 0, 255};
        KRTestFolder folder;
        krWriteTga("quarters.tga", {{r, r, g, g}, {r, r, g, g}, {b, b, y, y}, {b, b, y, y}});
        TextureLoader loader;
        return loader.loadTexture("quarters.tga");
    }

    // Window pixel of a point in the image's own plane.
    static glm::ivec2 toWindow(const KRImage& image, glm::vec2 p)
    {
        const glm::vec4 clip = camera->getProjectionMatrix() * camera->getCameraMatrix() *
                               image.transform->getMatrix() * glm::vec4(p, 0.0f, 1.0f);
        return glm::ivec2((glm::vec2(clip) / clip.w + 1.0f) * 0.5f * static_cast<float>(windowSize));
    }

    static inline std::unique_ptr<KRTestGLContext> context;
    static inline std::unique_ptr<Camera> camera;
    // Drawn into while the test runs, in the scene's state.
    KRTestFramebuffer target{windowSize, windowSize};
    KRTestDrawState state;
};

TEST_F(ImageGL, BuffersHoldOneDynamicQuadThatEveryDrawUploads)
{
    KRShader program("shaders/3.3/image.vert", "shaders/3.3/image.frag");
    KRImage image("picture", 0, *camera);
    image.setShader(&program);
    image.setSize(1.0f, 1.0f, 0.0f);
    image.initBuffers();
    ASSERT_NE(image.quadVao, 0u);
    ASSERT_NE(image.quadVbo, 0u);
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);

    glBindVertexArray(image.quadVao);
    EXPECT_EQ(krVertexAttribute(0), (KRVertexAttribute{GL_TRUE, 4, 16, static_cast<GLint>(image.quadVbo), 0}));
    glBindVertexArray(0);
    EXPECT_EQ(krBufferStore(image.quadVbo), std::make_pair(GLint(96), GLint(GL_DYNAMIC_DRAW)));

    // A size set after initBuffers reaches the buffer at the next draw.
    image.setSize(3.0f, 2.0f, 0.0f);
    image.draw(*camera);
    std::array<float, 24> uploaded{};
    glBindBuffer(GL_ARRAY_BUFFER, image.quadVbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof uploaded, uploaded.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(uploaded, image.quad);
    EXPECT_EQ(uploaded[8], 3.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ImageGL, DestroyingTheImageFreesItsBuffersAndItsTexture)
{
    KRShader program("shaders/3.3/image.vert", "shaders/3.3/image.frag");
    KRGLNameRecorder names;
    {
        auto image = std::make_unique<KRImage>("picture", loadQuarters(), *camera);
        image->setShader(&program);
        image->setSize(2.0f, 1.0f, 0.0f);
        image->initBuffers();
        image->initBuffers(); // the second pair replaces the first
        image->draw(*camera);
        EXPECT_EQ(names.alive().size(), 3u) << "one texture, one buffer, one vertex array";
    }
    EXPECT_EQ(names.madeCount(), 5u);
    EXPECT_TRUE(names.alive().empty()) << *names.alive().begin();
}

TEST_F(ImageGL, MissingPictureWarnsAndDrawsWithoutError)
{
    KRShader program("shaders/3.3/image.vert", "shaders/3.3/image.frag");
    TextureLoader loader;
    testing::internal::CaptureStderr();
    const GLuint texture = loader.loadTexture("textures/no_such_picture.png");
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("textures/no_such_picture.png"), std::string::npos) << warning;
    KRImage image("picture", texture, *camera);
    EXPECT_EQ(image.texture, texture);
    image.setShader(&program);
    image.setSize(2.0f, 1.0f, 0.0f);
    image.initBuffers();
    image.draw(*camera);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ImageGL, ImageWithoutBuffersDrawsNothing)
{
    KRShader program("shaders/3.3/image.vert", "shaders/3.3/image.frag");
    KRImage image("picture", 0, *camera);
    image.setShader(&program);
    image.setSize(2.0f, 1.0f, 0.0f);
    image.draw(*camera);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(target.stencil(windowSize / 2, windowSize / 2), 0);
}

// Under both shader folders.
class ImagePicture : public ImageGL, public testing::WithParamInterface<const char*> {};

TEST_P(ImagePicture, ShowsThePictureTheRightWayUpAndMarksTheStencil)
{
    const std::string folder = std::string("shaders/") + GetParam() + "/image";
    KRShader program(folder + ".vert", folder + ".frag");
    KRImage image("picture", loadQuarters(), *camera);
    image.setShader(&program);
    image.setSize(2.0f, 1.0f, 0.0f);
    image.initBuffers();
    glDepthFunc(GL_LESS);
    image.draw(*camera);

    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);

    struct Sample {
        glm::vec2 at; // in the image's plane
        std::array<int, 3> colour;
        int stencil;
    };
    const Sample samples[] = {
        {{0.5f, 0.75f}, {255, 0, 0}, 1},     // top left of the file: red
        {{1.5f, 0.75f}, {0, 255, 0}, 1},     // top right: green
        {{0.5f, 0.25f}, {0, 0, 255}, 1},     // bottom left: blue
        {{1.5f, 0.25f}, {255, 255, 0}, 1},   // bottom right: yellow
        {{-0.3f, 0.5f}, {255, 255, 255}, 0}, // left of the quad
        {{1.0f, 1.3f}, {255, 255, 255}, 0},  // above it
        {{2.3f, 0.5f}, {255, 255, 255}, 0},  // right of it
    };
    for (const Sample& s : samples) {
        const glm::ivec2 w = toWindow(image, s.at);
        const glm::ivec4 p = target.colour(w.x, w.y);
        EXPECT_NEAR(p.r, s.colour[0], 3) << s.at.x << "," << s.at.y;
        EXPECT_NEAR(p.g, s.colour[1], 3) << s.at.x << "," << s.at.y;
        EXPECT_NEAR(p.b, s.colour[2], 3) << s.at.x << "," << s.at.y;
        EXPECT_EQ(target.stencil(w.x, w.y), s.stencil) << s.at.x << "," << s.at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, ImagePicture, testing::Values("3.1", "3.3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string("Folder") + info.param[0] + info.param[2];
                         });

} // namespace
