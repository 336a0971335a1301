#include "krerror.h"
#include "krfont.h"
#include "krtestfont.h"
#include "krlibraries.h"
#include "krstripcheck.h"
#include "krtestfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {


// One font for the whole suite.
class Font3D : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        krBindFreeType();
        font = std::make_unique<KRFont3D>(krTestFontFile);
    }
    static void TearDownTestSuite() { font.reset(); }
    static inline std::unique_ptr<KRFont3D> font;
};

TEST_F(Font3D, BuildsEveryCharacterOfBothRuns)
{
    EXPECT_EQ(font->fontPath, krTestFontFile);
    EXPECT_EQ(font->characters.size(), 336u);
    EXPECT_EQ(font->characters3D.size(), 336u);
    for (const char16_t c : krFontCodes()) {
        ASSERT_EQ(font->characters3D.count(c), 1u) << int(c);
        const Character3D& mesh = *font->characters3D.at(c);
        EXPECT_EQ(mesh.code, c);
        EXPECT_EQ(mesh.character.code, c);
        EXPECT_EQ(font->characters.at(c).code, c);
    }
}

// The meshes made together at start are the meshes each record gives alone.
TEST_F(Font3D, EveryMeshIsTheMeshOfItsRecordAlone)
{
    for (const auto& [code, record] : font->characters) {
        const std::unique_ptr<Character3D> alone = KRFont3D::_buildMesh(record);
        const Character3D& mesh = *font->characters3D.at(code);
        ASSERT_EQ(mesh.code, code);
        EXPECT_TRUE(mesh.outlinePoints == alone->outlinePoints) << int(code);
        EXPECT_TRUE(mesh.sideVertices == alone->sideVertices) << int(code);
        EXPECT_TRUE(mesh.frontVertices == alone->frontVertices) << int(code);
        EXPECT_TRUE(mesh.backNormals == alone->backNormals) << int(code);
        EXPECT_TRUE(mesh.frontUV == alone->frontUV) << int(code);
        EXPECT_TRUE(mesh.stripIndices == alone->stripIndices) << int(code);
        EXPECT_TRUE(mesh.bridgeIndices == alone->bridgeIndices) << int(code);
    }
}

TEST_F(Font3D, LetterAHasTwoContoursWithWallsAndStrips)
{
    const Character3D& a = font->getChar3D(u'A');
    EXPECT_EQ(a.character.nContours, 2);
    ASSERT_EQ(a.contours.size(), 2u);
    EXPECT_TRUE(a.multiContour);
    size_t points = 0;
    for (const Contour& contour : a.contours) {
        EXPECT_EQ(contour.backPoints.size(), contour.points.size());
        for (const glm::vec3& p : contour.backPoints) {
            EXPECT_EQ(p.z, -100.0f);
        }
        EXPECT_EQ(contour.sideVertices.size(), 2 * contour.points.size() + 2);
        points += contour.points.size();
    }
    EXPECT_EQ(a.outlinePoints.size(), points);
    EXPECT_EQ(a.edges.size(), points);
    EXPECT_EQ(a.sideVertices.size(), 2 * points + 4);
    EXPECT_FALSE(a.stripIndices.empty());
    EXPECT_EQ(a.stripIndices.back(), 0xFFFFu);
    // The outline is moved by the record's bearing.
    const Character& record = font->characters.at(u'A');
    EXPECT_EQ(a.outlinePoints[0], glm::vec3(record.points[0] + record.bearing, 0.0f));

    EXPECT_FALSE(font->getChar3D(u'I').multiContour);
    EXPECT_EQ(font->getChar3D(u'I').contours.size(), 1u);
}

TEST_F(Font3D, SpaceHasNoStrips)
{
    const Character3D& space = font->getChar3D(u' ');
    EXPECT_EQ(space.code, u' ');
    EXPECT_TRUE(space.contours.empty());
    EXPECT_TRUE(space.frontVertices.empty());
    EXPECT_TRUE(space.stripIndices.empty());
    EXPECT_GT(space.character.advance, 0u);
}

TEST_F(Font3D, CharactersOutsideTheRunsGetTheCurrencySignMesh)
{
    const Character3D* fallback = &font->getChar3D(0x00A4);
    EXPECT_EQ(fallback->code, 0x00A4);
    for (const char16_t c : {char16_t(0x00FF), char16_t(0x0400), char16_t(0x0452), char16_t(0x4E00)}) {
        EXPECT_EQ(&font->getChar3D(c), fallback) << int(c);
        EXPECT_EQ(font->characters.count(c), 0u) << int(c);
    }
    for (const char16_t c : {char16_t(0x0401), char16_t(0x0451)}) {
        EXPECT_NE(&font->getChar3D(c), fallback) << int(c);
        EXPECT_EQ(font->getChar3D(c).code, c);
    }
}

// How well the front strips of every glyph fill its outline. The figures are
// printed for the record; the assertions hold the triangulation to what it
// achieves on this font today.
TEST_F(Font3D, FrontStripsCoverTheGlyphs)
{
    struct Row {
        char16_t code;
        KRStripCoverage coverage;
        double covered;
        double outside;
    };
    std::vector<Row> rows;
    int exact = 0;
    for (const char16_t c : krFontCodes()) {
        const Character3D& mesh = font->getChar3D(c);
        const KRStripCoverage coverage = krStripCoverage(mesh);
        if (coverage.outlineArea <= 0.0) {
            continue;
        }
        const double covered = (coverage.coveredArea - coverage.outsideArea) / coverage.outlineArea;
        const double outside = coverage.outsideArea / coverage.outlineArea;
        rows.push_back({c, coverage, covered, outside});
        if (std::fabs(covered - 1.0) < 1e-4 && outside < 1e-4) {
            ++exact;
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::fabs(a.covered - 1.0) + a.outside > std::fabs(b.covered - 1.0) + b.outside;
    });
    std::printf("glyphs with an outline: %zu, exact: %d\n", rows.size(), exact);
    // Shares of the glyph's area: inside the outline under the triangles
    // (overlaps counted twice), under the triangles outside the outline, and
    // not reached (when nothing overlaps).
    std::printf("code    covered  outside  uncovered  triangles\n");
    for (const Row& row : rows) {
        std::printf("U+%04X  %7.4f  %7.4f  %9.4f  %zu\n", unsigned(row.code), row.covered, row.outside,
                    row.coverage.uncoveredArea() / row.coverage.outlineArea, row.coverage.triangles);
    }
    EXPECT_EQ(rows.size(), 336u - 2u); // all but the blank U+0020 and U+00A0
    // Where the triangulation stands on this font: 316 glyphs exact, and no
    // glyph missing more than 2 percent of its area.
    EXPECT_GE(exact, 316);
    for (const Row& row : rows) {
        EXPECT_GT(row.covered, 0.98) << "U+" << std::hex << int(row.code);
    }
}

TEST(Font3DFailure, MissingFontFileIsFatalAndNamed)
{
    krBindFreeType();
    try {
        KRFont3D font("fonts/djsans/Missing.ttf");
        FAIL() << "no error";
    } catch (const KRFatalError& error) {
        EXPECT_NE(std::string(error.what()).find("fonts/djsans/Missing.ttf"), std::string::npos) << error.what();
    }
}

// A Cyrillic glyph that fails to load is reported once and drawn with the
// currency sign; a Latin one is skipped silently.
TEST(Font3DFailure, GlyphsThatFailToLoadAreSkipped)
{
    krBindFreeType();
    const auto source = std::filesystem::absolute(krTestFontFile);
    const KRTestFolder folder;
    krWriteFontWithBrokenGlyphs(source, "broken.ttf", {u'Ж', u'Q'});
    testing::internal::CaptureStdout();
    const KRFont3D font("broken.ttf");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR::FREETYTPE: Failed to load Glyph\n");
    EXPECT_EQ(font.characters3D.size(), 334u);
    EXPECT_EQ(font.characters.count(u'Ж'), 0u);
    EXPECT_EQ(&font.getChar3D(u'Ж'), &font.getChar3D(0x00A4));
    EXPECT_EQ(&font.getChar3D(u'Q'), &font.getChar3D(0x00A4));
    EXPECT_NE(&font.getChar3D(u'ж'), &font.getChar3D(0x00A4));
}

TEST(Font3DFailure, FontWithoutTheCurrencySignIsFatalAndNamed)
{
    krBindFreeType();
    const auto source = std::filesystem::absolute(krTestFontFile);
    const KRTestFolder folder;
    krWriteFontWithBrokenGlyphs(source, "nosign.ttf", {0x00A4});
    try {
        const KRFont3D font("nosign.ttf");
        FAIL() << "no error";
    } catch (const KRFatalError& error) {
        EXPECT_NE(std::string(error.what()).find("nosign.ttf"), std::string::npos) << error.what();
    }
}

// While a preload lives, krMakeFont3D takes its font once, for the same file
// from the same folder only; otherwise it makes the font, and a font that
// cannot be made fails with the message making it gives.
TEST(Font3DPreload, FontIsTakenOnceForTheSameFileAndFolder)
{
    namespace fs = std::filesystem;
    krBindFreeType();
    const fs::path source = fs::absolute(krTestFontFile);
    const KRTestFolder folder;
    fs::create_directory("other");
    const auto failure = [](const std::string& file) {
        try {
            krMakeFont3D(file);
        } catch (const KRFatalError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    {
        fs::copy_file(source, "font.ttf");
        KRFont3DPreload preload("font.ttf");
        preload.wait();
        fs::remove("font.ttf");
        EXPECT_EQ(failure("other.ttf"), "Error! Font file other.ttf cannot be opened");
        const std::unique_ptr<KRFont3D> font = krMakeFont3D("font.ttf");
        EXPECT_EQ(font->fontPath, "font.ttf");
        EXPECT_EQ(font->characters3D.size(), 336u);
        EXPECT_EQ(failure("font.ttf"), "Error! Font file font.ttf cannot be opened");
    }
    {
        fs::copy_file(source, "font.ttf");
        KRFont3DPreload preload("font.ttf");
        preload.wait();
        fs::current_path("other");
        EXPECT_EQ(failure("font.ttf"), "Error! Font file font.ttf cannot be opened");
        fs::current_path("..");
    }
    {
        KRFont3DPreload preload("missing.ttf");
        EXPECT_EQ(failure("missing.ttf"), "Error! Font file missing.ttf cannot be opened");
    }
    EXPECT_EQ(KRFont3DPreload::active(), nullptr);
}

} // namespace
