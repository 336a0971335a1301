#include "krfont.h"
#include "krtestfont.h"
#include "krlibraries.h"
#include "krtestfolder.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {


std::vector<unsigned char> textureBytes(GLuint texture, int& width, int& height)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!bytes.empty()) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return bytes;
}

// One font for the whole suite: rendering it takes a while.
class Font2D : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        context = std::make_unique<KRTestGLContext>(64, 64);
        krBindFreeType();
        font = std::make_unique<KRFont2D>(krTestFontFile);
    }
    static void TearDownTestSuite()
    {
        font.reset();
        context.reset();
    }
    static inline std::unique_ptr<KRTestGLContext> context;
    static inline std::unique_ptr<KRFont2D> font;
};

TEST_F(Font2D, HoldsBothRunsAndNothingElse)
{
    EXPECT_EQ(font->characters.size(), 336u);
    EXPECT_EQ(font->characters.count(0x00FF), 0u); // ÿ
    EXPECT_EQ(font->characters.count(0x0400), 0u); // Ѐ
    EXPECT_EQ(font->characters.count(0x0452), 0u);
    EXPECT_EQ(font->fontPath, krTestFontFile);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 1);
}

TEST_F(Font2D, PacksGlyphsRowByRow)
{
    const auto codes = krFontCodes();
    const Character2D& first = font->characters.at(codes[0]);
    EXPECT_EQ(first.atlasRect.x, 0.0f);
    EXPECT_EQ(first.atlasRect.y, 0.0f);

    int wraps = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const Character2D& record = font->characters.at(codes[i]);
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(codes[i]));
        // The rectangle spans the bitmap exactly.
        EXPECT_EQ(record.atlasRect.z - record.atlasRect.x, record.size.x);
        EXPECT_EQ(record.atlasRect.w - record.atlasRect.y, record.size.y);
        EXPECT_EQ(record.rows, static_cast<uint32_t>(record.size.y));
        EXPECT_LT(record.atlasRect.z, 1024.0f);
        EXPECT_LE(record.atlasRect.w, 1024.0f);
        if (i == 0) {
            continue;
        }
        const Character2D& before = font->characters.at(codes[i - 1]);
        if (codes[i] == 0x0401) {
            // The Cyrillic run opens a fresh row.
            EXPECT_EQ(record.atlasRect.x, 0.0f);
            EXPECT_EQ(record.atlasRect.y, before.atlasRect.y + 50.0f);
        } else if (before.atlasRect.z + record.size.x >= 1024.0f) {
            EXPECT_EQ(record.atlasRect.x, 0.0f);
            EXPECT_EQ(record.atlasRect.y, before.atlasRect.y + 50.0f);
            ++wraps;
        } else {
            EXPECT_EQ(record.atlasRect.x, before.atlasRect.z);
            EXPECT_EQ(record.atlasRect.y, before.atlasRect.y);
        }
    }
    EXPECT_GE(wraps, 6);
}

TEST_F(Font2D, AtlasHoldsEveryGlyphUntouched)
{
    int width = 0;
    int height = 0;
    const auto atlasBytes = textureBytes(font->atlasTexture, width, height);
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 1024);
    EXPECT_EQ(atlasBytes, font->atlas);

    // Each glyph's own texture matches its atlas rectangle: no later glyph
    // wrote over an earlier one.
    for (const auto& [code, record] : font->characters) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(code));
        int w = 0;
        int h = 0;
        const auto glyph = textureBytes(record.texture, w, h);
        ASSERT_EQ(w, static_cast<int>(record.size.x));
        ASSERT_EQ(h, static_cast<int>(record.size.y));
        const int x0 = static_cast<int>(record.atlasRect.x);
        const int y0 = static_cast<int>(record.atlasRect.y);
        bool same = true;
        for (int i = 0; i < h && same; ++i) {
            for (int j = 0; j < w && same; ++j) {
                same = glyph[static_cast<size_t>(i * w + j)] == font->atlas[static_cast<size_t>((y0 + i) * 1024 + x0 + j)];
            }
        }
        EXPECT_TRUE(same);
    }
    // A letter has ink.
    int w = 0;
    int h = 0;
    const auto a = textureBytes(font->characters.at(u'A').texture, w, h);
    EXPECT_GT(std::count_if(a.begin(), a.end(), [](unsigned char v) { return v > 200; }), 50);
}

TEST_F(Font2D, SpaceHasAnEmptyRectangle)
{
    const Character2D& space = font->characters.at(u' ');
    EXPECT_EQ(space.size, glm::vec2(0.0f));
    EXPECT_EQ(space.atlasRect.x, space.atlasRect.z);
    EXPECT_GT(space.advance, 0u);
    const Character2D& bang = font->characters.at(u'!');
    EXPECT_EQ(bang.atlasRect.x, space.atlasRect.x);
}

TEST_F(Font2D, MissingFontFileIsFatalAndNamed)
{
    try {
        KRFont2D missing("fonts/none.ttf");
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("fonts/none.ttf"), std::string::npos) << error.what();
    }
}

// A Latin glyph that fails to render is reported once; a Cyrillic one is
// skipped silently. Neither takes a place in the atlas.
TEST_F(Font2D, GlyphsThatFailToRenderAreSkipped)
{
    const auto source = std::filesystem::absolute(krTestFontFile);
    const KRTestFolder folder;
    krWriteFontWithBrokenGlyphs(source, "broken.ttf", {u'Q', u'Ж'});
    testing::internal::CaptureStdout();
    const KRFont2D broken("broken.ttf");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR::FREETYTPE: Failed to load Glyph\n");
    EXPECT_EQ(broken.characters.size(), 334u);
    EXPECT_EQ(broken.characters.count(u'Q'), 0u);
    EXPECT_EQ(broken.characters.count(u'Ж'), 0u);
    EXPECT_EQ(broken.characters.at(u'R').atlasRect.x, font->characters.at(u'Q').atlasRect.x);
}

} // namespace
