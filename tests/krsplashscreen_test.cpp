#include "krfreeimage.h"
#include "krlibraries.h"
#include "krsplashscreen.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

TEST(KRShaderFolder, VersionUpTo130Selects31)
{
    const struct {
        float version;
        const char* folder;
    } cases[] = {
        {1.3f, "3.1"},  {1.2f, "3.1"}, {0.0f, "3.1"}, {1.4f, "3.3"},
        {4.6f, "3.3"}, {std::numeric_limits<float>::quiet_NaN(), "3.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(krShaderFolder(c.version), c.folder) << c.version;
    }
}

namespace {

GLbitfield clearedMask = 0;
decltype(krgl_glClear) realClear = nullptr;

} // namespace

// The splash fills a 512 x 256 viewport with the logo, one texel per pixel,
// upright; only the colour buffer is cleared. Drawn with the programs of both
// folders (the context compiles GLSL 1.30 as well).
class KRSplashScreen : public ::testing::TestWithParam<float> {};

INSTANTIATE_TEST_SUITE_P(Folders, KRSplashScreen, ::testing::Values(4.5f, 1.3f));

TEST_P(KRSplashScreen, LogoFillsTheViewportUpright)
{
    KRTestGLContext gl(512, 256);
    krBindFreeImage();
    FIBITMAP* logo = FreeImage_Load(FIF_PNG, "textures/logo.png", 0);
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(logo), 512u);
    ASSERT_EQ(FreeImage_GetHeight(logo), 256u);

    realClear = krgl_glClear;
    krgl_glClear = [](GLbitfield mask) {
        clearedMask |= mask;
        realClear(mask);
    };
    clearedMask = 0;
    krDrawSplash(GetParam());
    krgl_glClear = realClear;
    EXPECT_EQ(clearedMask, static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT));

    // FreeImage and GL both count rows from the bottom.
    const int points[][2] = {{2, 2}, {509, 2}, {2, 253}, {509, 253}, {60, 190}, {256, 128}, {300, 100}};
    for (const auto& p : points) {
        RGBQUAD c{};
        FreeImage_GetPixelColor(logo, p[0], p[1], &c);
        const auto seen = gl.readPixel(p[0], p[1]);
        EXPECT_LE(std::abs(seen.r - c.rgbRed) + std::abs(seen.g - c.rgbGreen) + std::abs(seen.b - c.rgbBlue), 6)
            << "at " << p[0] << "," << p[1];
    }
    FreeImage_Unload(logo);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
