#include "krwindow.h"

#include "krerror.h"
#include "krgamefarm.h"
#include "krgl.h"
#include "krplatform.h"
#include "krworld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

TEST(KRParseGLSLVersion, ReadsTheLeadingNumberLikeAtof)
{
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"4.60 NVIDIA 535.54.03", 4.6f},
        {"1.40", 1.4f},
        {"4.50", 4.5f},
        {"3.30 - Build 31.0.101", 3.3f},
        {"1.30", 1.3f},
        {"OpenGL ES GLSL ES 3.20", 0.0f},
        {"", 0.0f},
        {nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(krParseGLSLVersion(c.text), c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(KRCentredPosition, HalvesTruncateTowardZero)
{
    const struct {
        int modeWidth, modeHeight, width, height, x, y;
    } cases[] = {
        {1920, 1080, 512, 256, 704, 412},
        {1920, 1080, 1024, 768, 448, 156},
        {1024, 768, 1024, 768, 0, 0},
        {1023, 767, 512, 256, 255, 255},
        {1366, 768, 1025, 769, 171, 0},
        {800, 600, 1024, 768, -112, -84}, // a window larger than the screen
    };
    for (const auto& c : cases) {
        const KRWindowPosition p = krCentredPosition(c.modeWidth, c.modeHeight, c.width, c.height);
        EXPECT_EQ(p.x, c.x) << c.modeWidth << "x" << c.modeHeight << " " << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.y) << c.modeWidth << "x" << c.modeHeight << " " << c.width << "x" << c.height;
    }
}

// An icon file whose pixel i (in file order) is B = i % 256, G = i / 256,
// R = 0xC0 + i % 7, A = 0x80 + i % 5, after a header of `header` bytes.
std::vector<unsigned char> iconFixture(size_t header = 138, size_t pixelCount = 1024)
{
    std::vector<unsigned char> file(header, 0xEE);
    for (size_t i = 0; i < pixelCount; ++i) {
        file.push_back(static_cast<unsigned char>(i % 256));
        file.push_back(static_cast<unsigned char>(i / 256));
        file.push_back(static_cast<unsigned char>(0xC0 + i % 7));
        file.push_back(static_cast<unsigned char>(0x80 + i % 5));
    }
    return file;
}

TEST(KRIconPixels, LastFilePixelFirstAsRGBA)
{
    const std::vector<unsigned char> pixels = krIconPixels(iconFixture());
    ASSERT_GE(pixels.size(), krIconBytes);
    for (size_t j = 0; j < 1024; ++j) {
        const size_t i = 1023 - j; // file pixel shown as GLFW pixel j
        const unsigned char expected[4] = {static_cast<unsigned char>(0xC0 + i % 7),
                                           static_cast<unsigned char>(i / 256),
                                           static_cast<unsigned char>(i % 256),
                                           static_cast<unsigned char>(0x80 + i % 5)};
        for (size_t c = 0; c < 4; ++c) {
            ASSERT_EQ(pixels[4 * j + c], expected[c]) << "pixel " << j << " channel " << c;
        }
    }
    // The header never leaks into the picture.
    for (size_t b = krIconBytes; b < pixels.size(); ++b) {
        EXPECT_EQ(pixels[b], 0) << b;
    }
}

TEST(KRIconPixels, FileTooShortForAllPixelsGivesNothing)
{
    std::vector<unsigned char> file = iconFixture();
    file.pop_back();
    EXPECT_TRUE(krIconPixels(file).empty());
    EXPECT_TRUE(krIconPixels({}).empty());
    EXPECT_TRUE(krIconPixels(iconFixture(138, 0)).empty());
}

// The icon (as copied into the runnable folder) is what the program and the window manager expect: a
// 32 x 32, 32-bit BMP whose pixels start at byte 138 and end the file.
TEST(IconFile, IsA32By32BitmapWithPixelsFromByte138)
{
    std::ifstream in(krBuiltGameDir() / "icons/icon.bmp", std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(file.size(), 138u + 4096u);
    auto u32 = [&](size_t at) {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<uint32_t>(file[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return file[at] | file[at + 1] << 8; };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32(2), file.size());
    EXPECT_EQ(u32(10), 138u);                // pixel data offset
    EXPECT_EQ(u32(14) + 14, 138u);           // header length
    EXPECT_EQ(u32(18), 32u);                 // width
    EXPECT_EQ(u32(22), 32u);                 // height, bottom-up
    EXPECT_EQ(u16(28), 32);                  // bits per pixel
    EXPECT_EQ(u32(54 + 12), 0xFF000000u);    // alpha mask
    // Not a blank picture: some pixels are opaque, some transparent.
    int opaque = 0;
    for (size_t at = 138 + 3; at < file.size(); at += 4) {
        opaque += file[at] == 0xFF;
    }
    EXPECT_GT(opaque, 100);
    EXPECT_LT(opaque, 1024);
}

TEST(KRExecutableFolder, DropsTheLast19Characters)
{
    EXPECT_EQ(krExecutableFolder("/Applications/ZW/Contents/MacOS/zirconword-mac-bin"),
              "/Applications/ZW/Contents/MacOS");
    EXPECT_EQ(krExecutableFolder("/x/1234567890123456789"), "/x/");
    EXPECT_THROW(krExecutableFolder("1234567890123456789"), KRFatalError);
    EXPECT_THROW(krExecutableFolder(""), KRFatalError);
}

// A real window, created in a temporary copy of the game's folder.
class KRGLWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(farm_.path());
        window_ = std::make_unique<KRGLWindow>("Zircon Word Demo");
    }
    void TearDown() override
    {
        window_.reset();
        fs::current_path(previous_);
    }

    struct Placement {
        int x, y, width, height;
        bool decorated;
    };
    Placement placement()
    {
        GLFWwindow* w = window_->glfwWindow.get();
        Placement p{};
        glfwPollEvents();
        glfwGetWindowPos(w, &p.x, &p.y);
        glfwGetWindowSize(w, &p.width, &p.height);
        p.decorated = glfwGetWindowAttrib(w, GLFW_DECORATED) != 0;
        return p;
    }

    KRGameFarm farm_;
    fs::path previous_;
    std::unique_ptr<KRGLWindow> window_;
};

TEST_F(KRGLWindowTest, CreateOpensTheStartWindowThenMakesTheWorld)
{
    int raised = 0;
    window_->onCreate += [&](KRWindow* sender, KREventArgs* args) {
        ++raised;
        EXPECT_EQ(sender, window_.get());
        EXPECT_EQ(args, nullptr);
        EXPECT_TRUE(std::isnan(window_->glslVersion)); // read after the event
        EXPECT_EQ(window_->getWorld(), nullptr);
    };
    EXPECT_EQ(window_->getWorld(), nullptr);
    window_->create();
    EXPECT_EQ(raised, 1);

    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    ASSERT_NE(mode, nullptr);
    const Placement start = placement();
    EXPECT_EQ(start.width, 512);
    EXPECT_EQ(start.height, 256);
    EXPECT_EQ(start.x, mode->width / 2 - 256);
    EXPECT_EQ(start.y, mode->height / 2 - 128);
    EXPECT_FALSE(start.decorated);
    EXPECT_TRUE(glfwGetWindowAttrib(window_->glfwWindow.get(), GLFW_RESIZABLE));
    // At least the 3.1 context asked for.
    EXPECT_GE(glfwGetWindowAttrib(window_->glfwWindow.get(), GLFW_CONTEXT_VERSION_MAJOR) * 10 +
                  glfwGetWindowAttrib(window_->glfwWindow.get(), GLFW_CONTEXT_VERSION_MINOR),
              31);

    const auto* text = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    EXPECT_FLOAT_EQ(window_->glslVersion, krParseGLSLVersion(text));
    EXPECT_GE(window_->glslVersion, 1.3f);

    KRWorld* world = window_->getWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->window, window_.get());
    EXPECT_EQ(world->width, 1024);
    EXPECT_EQ(world->height, 768);
    EXPECT_FLOAT_EQ(world->glslVersion, window_->glslVersion);

    window_->restoreWindowDecor();
    const Placement game = placement();
    EXPECT_EQ(game.width, 1024);
    EXPECT_EQ(game.height, 768);
    EXPECT_EQ(game.x, mode->width / 2 - 512);
    EXPECT_EQ(game.y, mode->height / 2 - 384);
    EXPECT_TRUE(game.decorated);
}

} // namespace
