#include "krerror.h"
#include "krfreeimage.h"
#include "krlibraries.h"
#include "krloadimage.h"
#include "krtestglcontext.h"
#include "krtestimage.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using RGB = std::array<unsigned char, 3>;

// Writes a binary PPM whose rows are given top row first.
void writePpm(const fs::path& path, const std::vector<std::vector<RGB>>& rows)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << rows[0].size() << " " << rows.size() << "\n255\n";
    for (const auto& row : rows) {
        for (const auto& p : row) {
            out.write(reinterpret_cast<const char*>(p.data()), 3);
        }
    }
}

// Writes a WBMP (one bit a pixel, rows top first) of w x h white pixels; w
// and h below 128.
void writeWbmp(const fs::path& path, unsigned char w, unsigned char h)
{
    std::ofstream out(path, std::ios::binary);
    const char header[] = {0, 0, static_cast<char>(w), static_cast<char>(h)};
    out.write(header, sizeof header);
    const std::string row((w + 7) / 8, '\xff');
    for (unsigned y = 0; y < h; ++y) {
        out << row;
    }
}

// Writes an uncompressed 8-bit grey SGI picture of w x h pixels of `grey`.
void writeSgi(const fs::path& path, unsigned char w, unsigned char h, unsigned char grey)
{
    std::string header(512, '\0');
    const unsigned char fields[] = {0x01, 0xDA, 0, 1, 0, 2, 0, w, 0, h, 0, 1, 0, 0, 0, 0, 0, 0, 0, 255};
    header.replace(0, sizeof fields, reinterpret_cast<const char*>(fields), sizeof fields);
    std::ofstream out(path, std::ios::binary);
    out << header << std::string(static_cast<std::size_t>(w) * h, static_cast<char>(grey));
}

using RGBA = KRTestRGBA;

// The pictures the screens load.
const std::vector<fs::path> screenPictures = {
    "textures/key_w.png",        "textures/key_a.png",          "textures/key_d.png",
    "textures/key_up_arrow.png", "textures/key_left_arrow.png", "textures/key_right_arrow.png",
    "textures/money.png",        "textures/level.png",          "textures/zircon.png",
    "textures/bonus.png",        "textures/attempts.png",       "textures/next.png"};

class TextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        krBindFreeImage();
        dir_ = fs::temp_directory_path() / ("zw-images-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The level-0 image of the bound texture target, tightly packed.
    std::vector<unsigned char> readBack(GLenum target, int components)
    {
        GLint w = 0;
        GLint h = 0;
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<unsigned char> data(static_cast<size_t>(w) * h * components);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (!data.empty()) {
            glGetTexImage(target, 0, components == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, data.data());
        }
        return data;
    }

    KRTestGLContext gl_;
    fs::path dir_;
};

const RGB red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
const RGB white{255, 255, 255}, black{0, 0, 0}, grey{128, 128, 128};

} // namespace

TEST_F(TextureLoaderTest, TextureFirstRowIsThePicturesBottomRow)
{
    const fs::path file = dir_ / "rows.tga";
    krWriteTga(file, {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
                    {{255, 255, 255, 255}, {0, 0, 0, 128}, {128, 128, 128, 0}}});
    TextureLoader loader;
    const GLuint id = loader.loadTexture(file.string());
    EXPECT_NE(id, 0u);
    EXPECT_EQ(loader.textureId, id);
    EXPECT_EQ(loader.imageWidth, 3);
    EXPECT_EQ(loader.imageHeight, 2);

    glBindTexture(GL_TEXTURE_2D, id);
    const auto data = readBack(GL_TEXTURE_2D, 4);
    ASSERT_EQ(data.size(), 3u * 2u * 4u);
    const std::vector<unsigned char> expected = {
        255, 255, 255, 255, 0, 0, 0, 128, 128, 128, 128, 0, // bottom row first
        255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
    };
    EXPECT_EQ(data, expected);

    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    glDeleteTextures(1, &id);
}

// The texture holds, bottom row first, the colour FreeImage's pixel query
// gives for every pixel: true-colour pictures of 24 and 32 bits, and a
// greyscale one, which the query cannot read (it stays black and clear).
TEST_F(TextureLoaderTest, TextureHoldsTheColoursOfThePixelQuery)
{
    const fs::path grey = dir_ / "grey.pgm";
    std::ofstream(grey, std::ios::binary) << "P5\n2 2\n255\n" << std::string("\x10\x80\xC0\xFF", 4);
    for (const fs::path& file : {fs::path("skybox/art/top.jpg"), fs::path("textures/logo.png"), grey}) {
        SCOPED_TRACE(file.string());
        FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFIFFromFilename(file.c_str()), file.c_str(), 2);
        ASSERT_NE(bitmap, nullptr);
        const unsigned w = FreeImage_GetWidth(bitmap);
        const unsigned h = FreeImage_GetHeight(bitmap);
        std::vector<unsigned char> expected;
        RGBQUAD colour{};
        for (unsigned y = 0; y < h; ++y) {
            for (unsigned x = 0; x < w; ++x) {
                FreeImage_GetPixelColor(bitmap, x, y, &colour);
                expected.insert(expected.end(), {colour.rgbRed, colour.rgbGreen, colour.rgbBlue, colour.rgbReserved});
            }
        }
        FreeImage_Unload(bitmap);

        TextureLoader loader;
        const GLuint id = loader.loadTexture(file.string());
        glBindTexture(GL_TEXTURE_2D, id);
        const auto data = readBack(GL_TEXTURE_2D, 4);
        ASSERT_EQ(data.size(), expected.size());
        EXPECT_TRUE(data == expected);
        glDeleteTextures(1, &id);
    }
}

TEST_F(TextureLoaderTest, MissingImageGivesAnEmptyTextureAndAWarningNamingIt)
{
    const std::string missing = (dir_ / "nowhere.png").string();
    TextureLoader loader;
    loader.imageWidth = 7;
    ::testing::internal::CaptureStderr();
    const GLuint id = loader.loadTexture(missing);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(loader.imageWidth, 0);
    EXPECT_EQ(loader.imageHeight, 0);
    EXPECT_NE(err.find(missing), std::string::npos) << err;

    glBindTexture(GL_TEXTURE_2D, id);
    GLint w = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    EXPECT_EQ(w, 0);
    glDeleteTextures(1, &id);
}

TEST_F(TextureLoaderTest, CubemapFacesGoToTheirTargetsTopRowFirst)
{
    // Faces are square; rows of width 3 are 9 bytes, not a multiple of the
    // default unpack alignment of 4.
    const RGB tops[6] = {red, green, blue, white, grey, {10, 200, 30}};
    std::vector<std::string> faces;
    for (int i = 0; i < 6; ++i) {
        const fs::path file = dir_ / ("face" + std::to_string(i) + ".ppm");
        writePpm(file, {{tops[i], tops[i], black}, {black, black, black}, {black, black, tops[i]}});
        faces.push_back(file.string());
    }
    GLint alignmentBefore = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignmentBefore);

    TextureLoader loader;
    const GLuint id = loader.loadCubemap(faces);
    EXPECT_EQ(loader.textureId, 0u) << "the cube map touches none of the 2D fields";

    GLint alignmentAfter = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignmentAfter);
    EXPECT_EQ(alignmentAfter, alignmentBefore);

    glBindTexture(GL_TEXTURE_CUBE_MAP, id);
    for (int i = 0; i < 6; ++i) {
        const auto data = readBack(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 3);
        ASSERT_EQ(data.size(), 27u) << "face " << i;
        const RGB t = tops[i];
        const std::vector<unsigned char> expected = {
            t[0], t[1], t[2], t[0], t[1], t[2], 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, t[0], t[1], t[2],
        };
        EXPECT_EQ(data, expected) << "face " << i;
    }
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    glDeleteTextures(1, &id);
}

TEST_F(TextureLoaderTest, UndecodableSkyFaceIsFatalAndNamesTheFile)
{
    const fs::path good = dir_ / "good.ppm";
    writePpm(good, {{red}});
    const fs::path broken = dir_ / "broken.jpg";
    std::ofstream(broken) << "not a picture";
    TextureLoader loader;
    try {
        loader.loadCubemap({good.string(), broken.string(), good.string()});
        FAIL() << "no error";
    } catch (const KRFatalError& e) {
        EXPECT_NE(std::string(e.what()).find(broken.string()), std::string::npos) << e.what();
    }
}

// FreeImage reads colours pixel by pixel only from true-colour images: a
// palette or greyscale file would show as one flat colour.
TEST_F(TextureLoaderTest, ShippedImagesAreTrueColour)
{
    std::vector<fs::path> files = {"textures/logo.png"};
    for (const char* face : {"right", "left", "top", "bottom", "front", "back"}) {
        files.push_back(fs::path("skybox/art") / (std::string(face) + ".jpg"));
    }
    for (const fs::path& picture : screenPictures) {
        files.push_back(picture);
    }
    for (const auto& file : files) {
        FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFIFFromFilename(file.c_str()), file.c_str(), 0);
        ASSERT_NE(bitmap, nullptr) << file;
        const unsigned bpp = FreeImage_GetBPP(bitmap);
        RGBQUAD colour{};
        const bool readable = FreeImage_GetPixelColor(bitmap, 0, 0, &colour) != 0;
        FreeImage_Unload(bitmap);
        EXPECT_TRUE(bpp == 24 || bpp == 32) << file << ": " << bpp << " bits";
        EXPECT_TRUE(readable) << file;
    }
}

// The pictures of the key help and the upper panel keep their transparency:
// 32-bit RGBA, square, 64 or 128 pixels, with both see-through and solid
// pixels, and the loader makes a texture of their size.
TEST_F(TextureLoaderTest, ScreenPicturesAreSquareRgbaWithTransparency)
{
    for (const fs::path& file : screenPictures) {
        SCOPED_TRACE(file.string());
        FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, file.c_str(), 0);
        ASSERT_NE(bitmap, nullptr);
        const unsigned bpp = FreeImage_GetBPP(bitmap);
        const unsigned w = FreeImage_GetWidth(bitmap);
        const unsigned h = FreeImage_GetHeight(bitmap);
        bool clear = false;
        bool solid = false;
        for (unsigned y = 0; y < h; ++y) {
            for (unsigned x = 0; x < w; ++x) {
                RGBQUAD colour{};
                FreeImage_GetPixelColor(bitmap, x, y, &colour);
                clear = clear || colour.rgbReserved == 0;
                solid = solid || colour.rgbReserved == 255;
            }
        }
        FreeImage_Unload(bitmap);
        EXPECT_EQ(bpp, 32u);
        EXPECT_EQ(w, h);
        EXPECT_TRUE(w == 64 || w == 128) << w;
        EXPECT_TRUE(clear);
        EXPECT_TRUE(solid);

        TextureLoader loader;
        const GLuint texture = loader.loadTexture(file.string());
        EXPECT_EQ(loader.imageWidth, static_cast<int>(w));
        EXPECT_EQ(loader.imageHeight, static_cast<int>(h));
        glDeleteTextures(1, &texture);
    }
}

// A preload hands each listed picture over once, and only to a request with
// the flags it was decoded with; a listed file that cannot be decoded comes
// as no picture.
TEST_F(TextureLoaderTest, PreloadHandsOverEachListedPictureOnceWithItsFlags)
{
    writePpm(dir_ / "a.ppm", {{red, green}});
    writePpm(dir_ / "b.ppm", {{blue}});
    const std::string a = (dir_ / "a.ppm").string();
    const std::string b = (dir_ / "b.ppm").string();
    const std::string missing = (dir_ / "missing.ppm").string();
    KRImagePreload preload({{a, 0}, {b, 2}, {missing, 0}});

    struct Case {
        std::string path;
        int flags;
        bool taken;
        unsigned width; // 0: no picture
    };
    const Case cases[] = {
        {a, 0, true, 2},   {a, 0, false, 0},       {b, 0, false, 0},
        {b, 2, true, 1},   {missing, 0, true, 0}, {(dir_ / "other.ppm").string(), 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " flags " + std::to_string(c.flags));
        KRBitmap bitmap;
        EXPECT_EQ(preload.take(c.path, c.flags, bitmap), c.taken);
        EXPECT_EQ(bitmap ? FreeImage_GetWidth(bitmap.get()) : 0u, c.width);
    }
}

// While a preload lives, the loader makes its textures from the pictures
// decoded ahead (here from files changed since), only from the folder the
// preload started in; without it, from the files.
TEST_F(TextureLoaderTest, LoaderTakesPreloadedPicturesFromTheSameFolderOnly)
{
    struct BackHome {
        fs::path home = fs::current_path();
        ~BackHome() { fs::current_path(home); }
    } backHome;
    fs::create_directories(dir_ / "other");
    fs::current_path(dir_);
    const auto topLeft = [this](bool cube) {
        TextureLoader loader;
        if (cube) {
            const GLuint id = loader.loadCubemap(std::vector<std::string>(6, "face.ppm"));
            glBindTexture(GL_TEXTURE_CUBE_MAP, id);
            const auto data = readBack(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 3);
            glDeleteTextures(1, &id);
            return RGB{data.at(0), data.at(1), data.at(2)};
        }
        const GLuint id = loader.loadTexture("picture.ppm");
        glBindTexture(GL_TEXTURE_2D, id);
        const auto data = readBack(GL_TEXTURE_2D, 4);
        glDeleteTextures(1, &id);
        return RGB{data.at(0), data.at(1), data.at(2)};
    };
    for (const fs::path& folder : {dir_, dir_ / "other"}) {
        writePpm(folder / "picture.ppm", {{red}});
        writePpm(folder / "face.ppm", {{red}});
    }
    {
        std::vector<KRImagePreload::File> files{{"picture.ppm", TextureLoader::textureFlags}};
        files.insert(files.end(), 6, {"face.ppm", TextureLoader::cubemapFlags});
        files.push_back({"last.ppm", 0});
        KRImagePreload preload(files);
        KRBitmap last;
        ASSERT_TRUE(preload.take("last.ppm", 0, last)); // the worker is done
        for (const fs::path& folder : {dir_, dir_ / "other"}) {
            writePpm(folder / "picture.ppm", {{green}});
            writePpm(folder / "face.ppm", {{green}});
        }
        fs::current_path(dir_ / "other");
        EXPECT_EQ(topLeft(false), green);
        EXPECT_EQ(topLeft(true), green);
        fs::current_path(dir_);
        EXPECT_EQ(topLeft(false), red);
        EXPECT_EQ(topLeft(true), red);
    }
    EXPECT_EQ(topLeft(false), green);
    EXPECT_EQ(topLeft(true), green);
}

// The start-up preload decodes on its worker while the main thread decodes
// pictures the preload does not hold. Two threads decoding files of several
// formats at once get every picture every time: the format found from each
// file's name is its own. (FreeImage finds these formats at different depths
// of its table, the last two by a later name in a list.)
TEST_F(TextureLoaderTest, TwoThreadsDecodingAtOnceGetEveryPicture)
{
    struct File {
        std::string path;
        unsigned width;
        unsigned height;
    };
    const std::vector<File> files = {
        {(dir_ / "a.ppm").string(), 3, 1},
        {(dir_ / "b.targa").string(), 1, 2},
        {(dir_ / "c.wbm").string(), 5, 3},
        {(dir_ / "d.bw").string(), 2, 4},
    };
    writePpm(files[0].path, {{red, green, blue}});
    krWriteTga(files[1].path, {{RGBA{1, 2, 3, 4}}, {RGBA{5, 6, 7, 8}}});
    writeWbmp(files[2].path, 5, 3);
    writeSgi(files[3].path, 2, 4, 200);

    std::atomic<int> failures{0};
    const auto decodeAll = [&](std::size_t first) {
        for (int round = 0; round < 3000; ++round) {
            for (std::size_t i = 0; i < files.size(); ++i) {
                const File& file = files[(first + i) % files.size()];
                const KRBitmap bitmap = krDecodeImage(file.path, 0);
                if (!bitmap || FreeImage_GetWidth(bitmap.get()) != file.width ||
                    FreeImage_GetHeight(bitmap.get()) != file.height) {
                    ++failures;
                }
            }
        }
    };
    std::thread other(decodeAll, 1);
    decodeAll(0);
    other.join();
    EXPECT_EQ(failures, 0);
}
