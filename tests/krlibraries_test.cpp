#include "krlibraries.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

TEST(KRLibraries, ParsesVersionStrings)
{
    int major = 0;
    int minor = 0;
    ASSERT_TRUE(krParseGLVersion("4.5 (Compatibility Profile) Mesa 22.3.6", major, minor));
    EXPECT_EQ(major, 4);
    EXPECT_EQ(minor, 5);
    ASSERT_TRUE(krParseGLVersion("OpenGL ES 3.2 Mesa", major, minor));
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 2);
    EXPECT_FALSE(krParseGLVersion("unknown", major, minor));
    EXPECT_FALSE(krParseGLVersion(nullptr, major, minor));
}

TEST(KRLibraries, BindsEveryLibraryAndDrawsWithARealContext)
{
    KRTestGLContext context(64, 64);
    krBindFreeImage();
    krBindAssimp();
    krBindFreeType();
    // An entry point above 1.1 is bound and works.
    ASSERT_NE(krgl_glGenBuffers, nullptr);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    glDeleteBuffers(1, &buffer);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto pixel = context.readPixel(10, 10);
    EXPECT_EQ(pixel.r, 255);
    EXPECT_EQ(pixel.g, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
