#include "krcamera.h"
#include "krerror.h"
#include "krfreeimage.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krskybox.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSize = 96;

struct Colour {
    int r, g, b;
};

const char* const kFaces[6] = {"right", "left", "top", "bottom", "front", "back"};

// The colour of a sky picture at (s, t) in 0..1, t counted from the top.
Colour picture(const std::string& face, float s, float t)
{
    const std::string path = "skybox/art/" + face + ".jpg";
    FIBITMAP* bitmap = FreeImage_Load(FIF_JPEG, path.c_str(), 0);
    EXPECT_NE(bitmap, nullptr) << path;
    const int w = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int h = static_cast<int>(FreeImage_GetHeight(bitmap));
    const int x = std::min(w - 1, static_cast<int>(s * w));
    const int row = std::min(h - 1, static_cast<int>(t * h));
    RGBQUAD c{};
    FreeImage_GetPixelColor(bitmap, x, h - 1 - row, &c); // FreeImage counts rows from the bottom
    FreeImage_Unload(bitmap);
    return {c.rgbRed, c.rgbGreen, c.rgbBlue};
}

// The picture and the place in it that OpenGL's cube-map rules pick for a
// direction (faces +X, -X, +Y, -Y, +Z, -Z in the game's order).
Colour skyAlong(const glm::vec3& d)
{
    const glm::vec3 a = glm::abs(d);
    int face;
    float sc, tc, ma;
    if (a.x >= a.y && a.x >= a.z) {
        face = d.x > 0 ? 0 : 1;
        sc = d.x > 0 ? -d.z : d.z;
        tc = -d.y;
        ma = a.x;
    } else if (a.y >= a.z) {
        face = d.y > 0 ? 2 : 3;
        sc = d.x;
        tc = d.y > 0 ? d.z : -d.z;
        ma = a.y;
    } else {
        face = d.z > 0 ? 4 : 5;
        sc = d.z > 0 ? d.x : -d.x;
        tc = -d.y;
        ma = a.z;
    }
    return picture(kFaces[face], (sc / ma + 1) / 2, (tc / ma + 1) / 2);
}

int distance(const Colour& a, const Colour& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class KRSkyboxTest : public ::testing::Test {
protected:
    void SetUp() override { krBindFreeImage(); }

    Camera makeCamera(const glm::vec3& target, const glm::vec3& up)
    {
        CameraData data;
        data.width = kSize;
        data.height = kSize;
        data.fov = 45.0f;
        data.position = glm::vec3(3.0f, -2.0f, 7.0f); // the sky ignores where the camera is
        data.target = target;
        data.up = up;
        return Camera(data);
    }

    KRTestGLContext gl_{kSize, kSize};
};

struct AxisCase {
    const char* face;
    glm::vec3 target;
    glm::vec3 up;
};

} // namespace

TEST_F(KRSkyboxTest, LookingAlongEachAxisShowsItsFace)
{
    KRShader program("shaders/3.3/skybox.vert", "shaders/3.3/skybox.frag");
    KRSkybox sky("Skybox", program);
    EXPECT_EQ(sky.name, "Skybox");
    EXPECT_EQ(sky.currentColor, glm::vec4(0.793f, 0.398f, 0.847f, 1.0f));

    const AxisCase cases[] = {
        {"right", {1, 0, 0}, {0, 1, 0}},  {"left", {-1, 0, 0}, {0, 1, 0}},
        {"top", {0, 1, 0}, {0, 0, -1}},   {"bottom", {0, -1, 0}, {0, 0, 1}},
        {"front", {0, 0, 1}, {0, 1, 0}},  {"back", {0, 0, -1}, {0, 1, 0}},
    };
    // Just above the horizon the six faces differ clearly.
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            ASSERT_GT(distance(picture(kFaces[i], 0.5f, 0.4f), picture(kFaces[j], 0.5f, 0.4f)), 60)
                << kFaces[i] << " and " << kFaces[j] << " look alike";
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    for (int i = 0; i < 6; ++i) {
        Camera camera = makeCamera(cases[i].target, cases[i].up);
        camera.lookAt();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        sky.draw(camera);
        // Near the centre (off the sharp horizon line) and towards the
        // corners the picture shows upright and unmirrored: each pixel is
        // the one its view direction picks.
        const glm::mat4 inverse = glm::inverse(camera.getProjectionMatrix() *
                                               glm::mat4(glm::mat3(camera.getCameraMatrix())));
        for (const auto& offset : {glm::ivec2(0, 8), glm::ivec2(-30, -30), glm::ivec2(30, -30), glm::ivec2(-30, 30), glm::ivec2(30, 30)}) {
            const glm::ivec2 px = glm::ivec2(kSize / 2) + offset;
            const glm::vec2 ndc = (glm::vec2(px) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            const glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
            const Colour want = skyAlong(glm::vec3(far) / far.w);
            const auto q = gl_.readPixel(px.x, px.y);
            EXPECT_LT(distance({q.r, q.g, q.b}, want), 24)
                << cases[i].face << " at " << px.x << "," << px.y << ": saw " << int(q.r) << "," << int(q.g)
                << "," << int(q.b) << " expected " << want.r << "," << want.g << "," << want.b;
        }

        // The sky marks no stencil: it keeps whatever is there.
        GLint depthFunc = 0, pass = 0, stencilFunc = 0, stencilRef = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &pass);
        glGetIntegerv(GL_STENCIL_FUNC, &stencilFunc);
        glGetIntegerv(GL_STENCIL_REF, &stencilRef);
        EXPECT_EQ(depthFunc, GL_LEQUAL);
        EXPECT_EQ(pass, GL_KEEP);
        EXPECT_EQ(stencilFunc, GL_ALWAYS);
        EXPECT_EQ(stencilRef, 1);
        glDepthFunc(GL_LESS);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(KRSkyboxTest, MissingFaceEndsTheProgramWithStatus1NamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path game = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("zw-sky-" + std::to_string(::getpid()));
    fs::create_directories(dir / "skybox/art");
    for (const char* face : {"right", "left", "bottom", "front", "back"}) {
        const std::string file = std::string("skybox/art/") + face + ".jpg";
        fs::create_symlink(game / file, dir / file);
    }
    KRShader program("shaders/3.3/skybox.vert", "shaders/3.3/skybox.frag");
    // As the entry function handles an uncaught fatal error. The child runs
    // this test anew, in a folder of its own that it removes.
    const auto entry = [&] {
        fs::current_path(dir);
        int status = 0;
        try {
            KRSkybox sky("Skybox", program);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            status = 1;
        }
        fs::current_path(game);
        fs::remove_all(dir);
        std::exit(status);
    };
    EXPECT_EXIT(entry(), ::testing::ExitedWithCode(1), "skybox/art/top\\.jpg");
    fs::remove_all(dir);
}
