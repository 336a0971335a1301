#include "krbutton.h"
#include "krdictionary.h"
#include "krtestcomponents.h"
#include "krtext3d.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

// Captions laid out on buttons whose transforms have scale 1 (a transform
// reports scale 0 until its first setScaling).
class Caption : public KRComponentTest {
protected:
    void SetUp() override
    {
        text2D = program("3.3", "text2D");
        // Glyphs whose advances make round widths: 'A' 32 pixels, 'B' 16.
        font2D->characters.at(u'A').advance = 32 << 6;
        font2D->characters.at(u'B').advance = 16 << 6;
        // 3D advances are whole pixels times 60: 'A' 1500, 'B' 900.
        font3D->characters3D.at(u'A')->character.advance = 25 << 6;
        font3D->characters3D.at(u'B')->character.advance = 15 << 6;
        // 'A' twice as tall as 'B', in both fonts.
        font2D->characters.at(u'A').size.y = 30.0f;
        font2D->characters.at(u'B').size.y = 15.0f;
        font3D->characters3D.at(u'A')->character.height = 2000;
        font3D->characters3D.at(u'B')->character.height = 1000;
    }

    std::unique_ptr<KRButton> button2D(const std::u16string& text, float width, int padding, float scale)
    {
        auto b = std::make_unique<KRButton>("b", text, *font2D, light.get(), *camera);
        b->setSize(width, 1.0f, 0.5f);
        b->setPadding(padding);
        b->glyphScale = scale;
        b->transform->setScaling(1.0f, 1.0f, 1.0f);
        b->setTextShader(text2D.get());
        return b;
    }

    std::unique_ptr<KRButton> button3D(const std::u16string& text, float width, float scale)
    {
        auto b = std::make_unique<KRButton>("c", text, *font3D, light.get(), *camera);
        b->setSize(width, 1.0f, 0.5f);
        b->glyphScale = scale;
        b->transform->setScaling(1.0f, 1.0f, 1.0f);
        b->setTextShader(text2D.get());
        return b;
    }

    std::unique_ptr<KRShader> text2D;
};

struct Fit2DCase {
    const char* name;
    float width;
    int padding;
    float expectedScale; // of every glyph after the layout
};

class Fit2D : public Caption, public testing::WithParamInterface<Fit2DCase> {};

// "AA" at scale 1/32 is 2.0 wide.
TEST_P(Fit2D, CaptionIsShrunkInThousandthsAndCentred)
{
    const Fit2DCase& c = GetParam();
    const float gs = 1.0f / 32.0f;
    auto b = button2D(u"AA", c.width, c.padding, gs);
    b->initLabel();
    ASSERT_EQ(b->chars2D.size(), 2u);
    EXPECT_NEAR(b->textWidth, 64.0f * c.expectedScale, 1e-5f);
    const float avail = c.width - c.width * 2.0f * static_cast<float>(c.padding) / 100.0f;
    EXPECT_LE(b->textWidth, avail);
    if (c.expectedScale != gs) {
        // One step less would not fit.
        EXPECT_GT(64.0f * (c.expectedScale + 0.001f), avail);
    }
    const float h = b->maxHeightChar;
    EXPECT_EQ(h, font2D->characters.at(u'A').size.y);
    for (int i = 0; i < 2; ++i) {
        const KRTransform& t = *b->chars2D.at(i)->transform;
        const glm::vec3 p = t.getTranslationVector();
        EXPECT_NEAR(p.x, -b->textWidth / 2.0f + static_cast<float>(i) * b->textWidth / 2.0f, 1e-5f) << i;
        EXPECT_NEAR(p.y, -(h * c.expectedScale) / 2.0f, 1e-5f) << i;
        EXPECT_FLOAT_EQ(p.z, 0.25f + 0.03f) << i;
        EXPECT_NEAR(t.getScalingVector().x, c.expectedScale, 1e-6f) << i;
    }
    EXPECT_EQ(b->glyphScale, gs);
}

INSTANTIATE_TEST_SUITE_P(Widths, Fit2D,
                         testing::Values(Fit2DCase{"ExactlyTheAvailableWidth", 2.0f, 0, 1.0f / 32.0f},
                                         Fit2DCase{"TwiceTheAvailableWidth", 1.0f, 0, 1.0f / 32.0f - 0.016f},
                                         Fit2DCase{"PaddingTakesRoom", 2.0f, 10, 1.0f / 32.0f - 0.007f},
                                         Fit2DCase{"RoomToSpare", 4.0f, 1, 1.0f / 32.0f}),
                         [](const testing::TestParamInfo<Fit2DCase>& info) { return std::string(info.param.name); });

// A padding that leaves no room cannot make the caption fit: it shrinks to
// the smallest positive step and stops, glyphs the right way round.
TEST_F(Caption, NoRoomLeftStopsAtTheSmallestScale)
{
    auto b = button2D(u"AB", 1.0f, 50, 1.0f / 32.0f);
    b->initLabel();
    for (const auto& [index, glyph] : b->chars2D) {
        const float s = glyph->transform->getScalingVector().x;
        EXPECT_GT(s, 0.0f) << index;
        EXPECT_LT(s, 0.0015f) << index;
    }
}

// The glyph's matrix is the component's with the glyph's place and scale.
TEST_F(Caption, GlyphsFollowTheComponentTransform)
{
    auto b = button2D(u"AB", 4.0f, 1, 1.0f / 32.0f);
    b->transform->setTranslation(1.0f, 2.0f, 3.0f);
    b->initLabel();
    const KRTransform& t = *b->chars2D.at(1)->transform;
    const glm::mat4 expected = glm::scale(glm::translate(b->transform->getMatrix(), t.getTranslationVector()),
                                          glm::vec3(1.0f / 32.0f));
    const glm::mat4 actual = t.getMatrix();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(actual[col][row], expected[col][row], 1e-5f) << col << "," << row;
        }
    }
    // "AB" is 1.5 wide: it starts 0.75 left of the centre.
    EXPECT_FLOAT_EQ(b->chars2D.at(0)->transform->getTranslationVector().x, -0.75f);
    EXPECT_FLOAT_EQ(t.getTranslationVector().x, 0.25f);
}

struct Fit3DCase {
    const char* name;
    std::u16string text;
    float scale;
    float boxWidth;
    float divisor; // 0: left where the first layout put it
    float firstX;
    float z;
};

class Fit3D : public Caption, public testing::WithParamInterface<Fit3DCase> {};

TEST_P(Fit3D, CaptionIsHalvedOrLeftInPlace)
{
    const Fit3DCase& c = GetParam();
    auto b = button3D(c.text, c.boxWidth, c.scale);
    b->initLabel();
    ASSERT_EQ(b->chars3D.size(), 1u);
    EXPECT_TRUE(b->chars2D.empty());
    const float scale = c.divisor == 0.0f ? c.scale : c.scale / c.divisor;
    const KRTransform& t = *b->chars3D.at(0)->transform;
    const glm::vec3 p = t.getTranslationVector();
    EXPECT_NEAR(p.x, c.firstX, 1e-5f);
    EXPECT_NEAR(p.z, c.z, 1e-6f);
    const float h = static_cast<float>(font3D->characters3D.at(c.text[0])->character.height);
    EXPECT_EQ(b->maxHeightChar, h);
    const float y = c.divisor == 0.0f ? -(h * c.scale) / 2.0f : -(h * c.scale / c.divisor) / 2.0f;
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(t.getScalingVector().x, scale, 1e-7f);
    const float advance = c.text[0] == u'A' ? 1500.0f : 900.0f;
    EXPECT_NEAR(b->textWidth, scale * advance, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, Fit3D,
    testing::Values(Fit3DCase{"WiderThanBoxAndOne", u"A", 0.001f, 1.0f, 2.0f, -0.375f, 0.25f + 0.1f},
                    Fit3DCase{"WiderThanBoxNotThanOne", u"B", 0.001f, 0.5f, 0.0f, -0.25f, 0.25f + 0.02f},
                    Fit3DCase{"Fits", u"A", 0.0005f, 1.0f, 1.0f, -0.375f, 0.25f + 0.03f}),
    [](const testing::TestParamInfo<Fit3DCase>& info) { return std::string(info.param.name); });

// Shrinking by whole divisors goes on until the caption fits the box or is
// no wider than 1.0.
TEST_F(Caption, Caption3DTakesTheFirstDivisorThatFitsOrIsNoWiderThanOne)
{
    struct Case {
        std::u16string text;
        float boxWidth;
        float scale;
        float width;
        float divisor;
        float firstX;
    };
    const Case cases[] = {
        // 4.5 wide: / 4 is 1.125 > 1.0, / 5 is 0.9 and fits.
        {u"AAA", 1.0f, 0.001f, 0.9f, 5.0f, -0.45f},
        // 2.4 wide: / 3 is 0.8, still wider than the box but not than 1.0.
        {u"AAAA", 0.5f, 0.0004f, 0.8f, 3.0f, -0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        auto b = button3D(c.text, c.boxWidth, c.scale);
        b->initLabel();
        EXPECT_NEAR(b->textWidth, c.width, 1e-5f);
        EXPECT_NEAR(b->chars3D.at(1)->transform->getScalingVector().x, c.scale / c.divisor, 1e-8f);
        EXPECT_NEAR(b->chars3D.at(0)->transform->getTranslationVector().x, c.firstX, 1e-5f);
    }
}

// The caption's height is its tallest glyph's; a 3D caption left in place
// stands on the first glyph's height.
TEST_F(Caption, GlyphsShareOneBaselineFromTheirHeights)
{
    struct Case {
        const char* name;
        bool threeD;
        std::u16string text;
        float boxWidth;
        float scale;
        float tallest;
        float y;
    };
    const Case cases[] = {
        {"2D", false, u"AB", 4.0f, 1.0f / 32.0f, 30.0f, -(30.0f / 32.0f) / 2.0f},
        {"3DFits", true, u"AB", 4.0f, 0.0005f, 2000.0f, -0.5f},
        {"3DLeftInPlace", true, u"BA", 0.5f, 0.0004f, 2000.0f, -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = c.threeD ? button3D(c.text, c.boxWidth, c.scale) : button2D(c.text, c.boxWidth, 1, c.scale);
        b->initLabel();
        EXPECT_EQ(b->maxHeightChar, c.tallest);
        for (std::int32_t i = 0; i < 2; ++i) {
            const KRTransform& t = c.threeD ? *b->chars3D.at(i)->transform : *b->chars2D.at(i)->transform;
            EXPECT_NEAR(t.getTranslationVector().y, c.y, 1e-5f) << i;
        }
    }
}

TEST_F(Caption, GlyphIdsCountOnOverEveryLayout)
{
    auto b = button2D(u"AB", 4.0f, 1, 0.024f);
    b->transform->setId(7);
    b->objectTree->insert(nullptr, b->transform);
    b->initLabel();
    b->setLabel(u"BAB");
    b->setLabel(u"AB");
    ASSERT_EQ(b->chars2D.size(), 2u);
    EXPECT_EQ(b->chars2D.at(0)->transform->getId(), 7 + 100000 + 5);
    EXPECT_EQ(b->chars2D.at(1)->transform->getId(), 7 + 100000 + 6);
    EXPECT_EQ(b->glyphIdCounter, 100000 + 7);
    // Only the last caption's glyphs hang below the button in its tree.
    std::int64_t count = 0;
    const auto children = b->objectTree->getSubTree(b->transform, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(children[0], b->chars2D.at(0)->transform);
    EXPECT_EQ(children[1], b->chars2D.at(1)->transform);
    EXPECT_EQ(b->getLabel(), u"AB");
}

TEST_F(Caption, GlyphIdsOfTwoLabelsOnAFreshButton)
{
    auto b = button2D(u"", 4.0f, 1, 0.024f);
    b->transform->setId(40);
    const std::u16string texts[] = {u"ABA", u"BAB"};
    std::int64_t next = 40 + 100000;
    for (const std::u16string& text : texts) {
        b->setLabel(text);
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(b->chars2D.at(i)->transform->getId(), next++) << i;
        }
    }
}

// A new caption keeps the component in its place in the tree, below its
// parent, with only the new glyphs below it.
TEST_F(Caption, RelabelKeepsTheComponentUnderItsParent)
{
    auto b = button2D(u"AB", 4.0f, 1, 0.024f);
    auto parent = std::make_shared<KRTransform>();
    b->objectTree->insert(nullptr, parent);
    b->setTransform(std::make_shared<KRTransform>(parent));
    b->transform->setScaling(1.0f, 1.0f, 1.0f);
    b->objectTree->insert(parent, b->transform);
    b->initLabel();
    b->setLabel(u"BAB");
    std::int64_t count = 0;
    EXPECT_EQ(b->objectTree->getSubTree(parent, count), std::vector<std::shared_ptr<KRTransform>>{b->transform});
    const auto glyphs = b->objectTree->getSubTree(b->transform, count);
    ASSERT_EQ(glyphs.size(), 3u);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(glyphs[static_cast<std::size_t>(i)], b->chars2D.at(i)->transform) << i;
    }
}

TEST_F(Caption, EmptyCaptionLeavesABoxWithoutGlyphs)
{
    auto b = button2D(u"AB", 4.0f, 1, 0.024f);
    b->objectTree->insert(nullptr, b->transform);
    b->initLabel();
    b->setLabel(u"");
    EXPECT_TRUE(b->chars2D.empty());
    EXPECT_EQ(b->textWidth, 0.0f);
    EXPECT_EQ(b->maxHeightChar, 0.0f);
    std::int64_t count = -1;
    EXPECT_TRUE(b->objectTree->getSubTree(b->transform, count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_NE(b->boxVao, 0u);
}

struct FontSizeCase {
    bool threeD;
    float size;
    float scale;
};

TEST_F(Caption, FontSizeSetsTheGlyphScale)
{
    const FontSizeCase cases[] = {{false, 25.0f, 25.0f / 1667.0f}, {true, 25.0f, 0.00025f}, {false, 1667.0f, 1.0f}};
    for (const FontSizeCase& c : cases) {
        auto b = c.threeD ? button3D(u"A", 1.0f, 0.0f) : button2D(u"A", 1.0f, 1, 0.0f);
        b->setFontSize(c.size);
        EXPECT_FLOAT_EQ(b->glyphScale, c.scale) << c.threeD << " " << c.size;
    }
    EXPECT_NEAR(25.0f / 1667.0f, 0.015f, 0.0001f);
}

TEST_F(Caption, ConstructorsChooseFontAndScale)
{
    KRDictionary table;
    const KRButton fromTable("t", table, 2, 1, *font2D, light.get(), *camera);
    const KRButton literal2D("l", u"x", *font2D, light.get(), *camera);
    const KRButton literal3D("m", u"y", *font3D, light.get(), *camera);
    EXPECT_EQ(fromTable.caption, u"Neu");
    EXPECT_EQ(fromTable.dictionary, &table);
    EXPECT_EQ(fromTable.language, 2);
    EXPECT_EQ(fromTable.textId, 1);
    struct Row {
        const KRButton& button;
        bool is3D;
        float scale;
        bool hasFont2D;
    };
    const Row rows[] = {{fromTable, false, 0.024f, true}, {literal2D, false, 0.024f, true}, {literal3D, true, 0.0004f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button.name);
        EXPECT_EQ(r.button.is3D, r.is3D);
        EXPECT_EQ(r.button.glyphScale, r.scale);
        EXPECT_EQ(r.button.font2D != nullptr, r.hasFont2D);
        EXPECT_EQ(r.button.font3D != nullptr, !r.hasFont2D);
        EXPECT_EQ(r.button.padding, 1);
        EXPECT_EQ(r.button.glyphIdCounter, 100000);
        EXPECT_EQ(r.button.mcp.cameraMatrix, camera->getCameraMatrix());
        EXPECT_FALSE(r.button.hoverHit);
    }
    EXPECT_EQ(literal2D.dictionary, nullptr);
    EXPECT_EQ(literal3D.caption, u"y");
}

TEST_F(Caption, UpdateTextReadsTheTableInTheNewLanguage)
{
    KRDictionary table;
    KRButton b("t", table, 2, 1, *font2D, light.get(), *camera);
    b.setSize(2.0f, 1.0f, 1.0f);
    b.transform->setScaling(1.0f, 1.0f, 1.0f);
    b.setTextShader(text2D.get());
    b.initLabel();
    ASSERT_EQ(b.chars2D.size(), 3u);
    const std::int64_t counter = b.glyphIdCounter;
    b.updateText(0);
    EXPECT_EQ(b.getLabel(), u"New");
    EXPECT_EQ(b.language, 0);
    EXPECT_EQ(b.chars2D.size(), 3u);
    EXPECT_EQ(b.glyphIdCounter, counter + 3);
    EXPECT_EQ(b.chars2D.at(1)->name, "e");

    KRButton literal("l", u"Keep", *font2D, light.get(), *camera);
    literal.updateText(1);
    EXPECT_EQ(literal.getLabel(), u"Keep");
    EXPECT_EQ(literal.language, 0);
}

// A character the 2D font does not hold shows its placeholder; glyph names
// are the characters in UTF-8.
TEST_F(Caption, GlyphsAreNamedAndMissingCharactersShowThePlaceholder)
{
    auto b = button2D(u"Ж\u4E2D", 4.0f, 1, 0.024f);
    b->initLabel();
    ASSERT_EQ(b->chars2D.size(), 2u);
    EXPECT_EQ(b->chars2D.at(0)->name, "\xD0\x96");
    EXPECT_EQ(b->chars2D.at(1)->character.texture, font2D->characters.at(u'\u00A4').texture);
    EXPECT_FALSE(std::isnan(b->textWidth));
}

} // namespace
