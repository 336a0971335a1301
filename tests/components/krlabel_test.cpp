#include "krlabel.h"

#include "krglnames.h"
#include "krtestdrawstate.h"
#include "krglquery.h"
#include "krtestcomponents.h"
#include "krtext3d.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace {

// Labels on transforms of scale 1 (a transform reports scale 0 until its
// first setScaling), set up in the screens' order.
class Label : public KRComponentTest {
protected:
    void SetUp() override
    {
        text2D = program("3.3", "text2D");
        // Every glyph of the wrapping texts is 4 pixels wide: one unit at
        // glyph scale 0.25.
        for (const char16_t c : std::u16string(u"abcdef ")) {
            font2D->characters.at(c).advance = 4 << 6;
        }
    }

    std::unique_ptr<KRLabel> label(const std::u16string& text, glm::vec3 size, bool wrapped)
    {
        auto l = std::make_unique<KRLabel>("label", text, *font2D, light.get(), *camera);
        if (wrapped) {
            l->enableWrapping();
        }
        l->setSize(size.x, size.y, size.z);
        l->glyphScale = 0.25f;
        l->transform->setScaling(1.0f, 1.0f, 1.0f);
        l->transform->setTranslation(1.0f, 2.0f, 3.0f);
        l->setTextShader(text2D.get());
        return l;
    }

    std::unique_ptr<KRShader> text2D;
};

struct WrapCase {
    const char* name;
    std::u16string text;
    float width;
    // Per glyph: x and line (0 the first) after the layout.
    std::vector<std::pair<float, int>> places;
};

class Wrap : public Label, public testing::WithParamInterface<WrapCase> {};

// The label is 2 high: the first line at y 2, each further line 1 lower.
TEST_P(Wrap, WordsThatDoNotFitMoveToTheNextLine)
{
    const WrapCase& c = GetParam();
    auto l = label(c.text, glm::vec3(c.width, 2.0f, 0.5f), true);
    l->initLabel();
    ASSERT_EQ(l->chars2D.size(), c.places.size());
    for (size_t k = 0; k < c.places.size(); ++k) {
        const KRTransform& t = *l->chars2D.at(static_cast<std::int32_t>(k))->transform;
        const glm::vec3 p = t.getTranslationVector();
        EXPECT_EQ(p.x, c.places[k].first) << k;
        EXPECT_EQ(p.y, 2.0f - static_cast<float>(c.places[k].second)) << k;
        EXPECT_EQ(p.z, 0.25f + 0.1f) << k;
        // Moved or not, every glyph's matrix is the label's with its place.
        const glm::mat4 expected = glm::scale(glm::translate(l->transform->getMatrix(), p), glm::vec3(0.25f));
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(t.getMatrix()[col][row], expected[col][row], 1e-6f) << k << ": " << col << "," << row;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    testing::Values(
        // Four glyphs fit a line: the blank stays behind b, c moves down with d.
        WrapCase{"WordMovesDownWhole", u"ab cd", 4.0f, {{-2, 0}, {-1, 0}, {0, 0}, {-2, 1}, {-1, 1}}},
        WrapCase{"EverythingFits", u"ab cd", 5.0f, {{-2.5f, 0}, {-1.5f, 0}, {-0.5f, 0}, {0.5f, 0}, {1.5f, 0}}},
        // One word longer than a line: all but the first glyph move down.
        WrapCase{"LongWordLeavesItsFirstGlyph", u"abcde", 4.0f, {{-2, 0}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}}},
        // Not even the first glyph fits: it stays, the word after it runs
        // down a line per glyph, and the layout ends.
        WrapCase{"FirstGlyphWiderThanTheLabel", u"abc", 0.5f, {{-0.25f, 0}, {-0.25f, 3}, {0.75f, 3}}},
        WrapCase{"Empty", u"", 4.0f, {}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Without wrapping the label lays out one line, shrunk and centred 0.1 in
// front of its face, with glyph ids from 300000 on.
TEST_F(Label, OneLineIsShrunkAndCentredInFrontOfTheFace)
{
    auto l = label(u"abcd", glm::vec3(2.0f, 1.0f, 0.5f), false);
    l->setPadding(0);
    l->transform->setId(7);
    l->initLabel();
    ASSERT_EQ(l->chars2D.size(), 4u);
    EXPECT_LE(l->textWidth, 2.0f);
    EXPECT_GT(l->textWidth, 2.0f - 4.0f * 4.0f * 0.001f);
    for (std::int32_t k = 0; k < 4; ++k) {
        const KRTransform& t = *l->chars2D.at(k)->transform;
        EXPECT_NEAR(t.getTranslationVector().x, -l->textWidth / 2.0f + static_cast<float>(k) * l->textWidth / 4.0f,
                    1e-5f);
        EXPECT_FLOAT_EQ(t.getTranslationVector().z, 0.35f);
        EXPECT_EQ(t.getId(), 7 + 300000 + k);
    }
}

// --- Drawing -----------------------------------------------------------------

class DrawnLabel : public KRComponentDrawTest {
protected:
    void SetUp() override
    {
        target.clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        box = program(GetParam(), "light");
        text2D = program(GetParam(), "text2D");
        text2DStatic = program(GetParam(), "text2DStatic");
    }

    // A red label of "HH" filling most of a 2 x 1 box at the origin.
    std::unique_ptr<KRLabel> redLabel()
    {
        auto l = std::make_unique<KRLabel>("label", u"HH", *font2D, light.get(), *camera);
        l->setSize(2.0f, 1.0f, 0.5f);
        l->transform->setScaling(1.0f, 1.0f, 1.0f);
        l->setShader(box.get());
        l->setTextShader(text2D.get());
        l->setOptimizeTextShader(text2DStatic.get());
        l->setColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        l->addLight(light.get());
        return l;
    }

    // The brightest pixel over the label's box, and whether any pixel there
    // shows the box's red.
    struct Scan {
        glm::ivec4 brightest{0};
        bool red = false;
        bool stencil = false;
    };
    Scan scan() const
    {
        Scan s;
        const glm::ivec2 from = pixelOf(glm::vec3(-1.0f, -0.5f, 0.25f));
        const glm::ivec2 to = pixelOf(glm::vec3(1.0f, 0.5f, 0.25f));
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x) {
                const glm::ivec4 c = target.colour(x, y);
                if (c.g > s.brightest.g) {
                    s.brightest = c;
                }
                s.red = s.red || (c.r > 100 && c.g < 50);
                s.stencil = s.stencil || target.stencil(x, y) != 0;
            }
        }
        return s;
    }

    // Drawn into while the test runs, in the scene's state.
    KRTestFramebuffer target{windowSize, windowSize};
    KRTestDrawState state;
    std::unique_ptr<KRShader> box;
    std::unique_ptr<KRShader> text2D;
    std::unique_ptr<KRShader> text2DStatic;
};

struct Shade {
    bool hovered;
    bool batched;
    glm::vec3 colour; // of the text
};

TEST_P(DrawnLabel, TextIsWhiteOrHoverColourAndTheBoxIsNeverDrawn)
{
    const Shade shades[] = {
        {false, false, {1.0f, 1.0f, 1.0f}},
        {true, false, {0.6f, 1.0f, 1.0f}},
        {false, true, {0.9f, 0.9f, 0.9f}},
    };
    for (const Shade& shade : shades) {
        SCOPED_TRACE(testing::Message() << "hovered " << shade.hovered << ", batched " << shade.batched);
        target.clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        auto l = redLabel();
        l->optimized = shade.batched;
        l->initLabel();
        l->hoverHit = shade.hovered;
        l->draw(*camera);
        EXPECT_EQ(l->currentColor, shade.batched ? KRLabel::batchColour : glm::vec4(shade.colour, 1.0f));

        const Scan s = scan();
        EXPECT_NEAR(s.brightest.r, 255 * shade.colour.r, 12);
        EXPECT_NEAR(s.brightest.g, 255 * shade.colour.g, 12);
        EXPECT_NEAR(s.brightest.b, 255 * shade.colour.b, 12);
        EXPECT_FALSE(s.red) << "the box is not drawn";
        EXPECT_FALSE(s.stencil) << "the stencil is not touched";
    }
}

INSTANTIATE_TEST_SUITE_P(ShaderFolders, DrawnLabel, testing::Values("3.1", "3.3"), krShaderFolderName);

// --- Batched drawing ---------------------------------------------------------

TEST_F(Label, BatchBuffersAreMadeOnceWithTheAtlasLayout)
{
    auto l = label(u"ab", glm::vec3(4.0f, 1.0f, 0.5f), false);
    l->optimized = true;
    l->initLabel();
    const GLuint vao = l->batchVao;
    const GLuint vbo = l->batchVbo;
    ASSERT_NE(vao, 0u);
    l->setLabel(u"abc");
    EXPECT_EQ(l->batchVao, vao);
    EXPECT_EQ(l->batchVbo, vbo);

    EXPECT_EQ(krBufferStore(vbo), std::make_pair(GLint(240000), GLint(GL_DYNAMIC_DRAW)));
    glBindVertexArray(vao);
    EXPECT_EQ(krVertexAttribute(0), (KRVertexAttribute{GL_TRUE, 4, 24, static_cast<GLint>(vbo), 0}));
    EXPECT_EQ(krVertexAttribute(1), (KRVertexAttribute{GL_TRUE, 2, 24, static_cast<GLint>(vbo), 16}));
    glBindVertexArray(0);
}

// The buffer holds 1666 glyphs; a longer text grows it to twice its size and
// every glyph reaches it, the last one included.
TEST_F(Label, BatchOfMoreThan1666GlyphsUploadsEveryGlyph)
{
    const std::size_t n = KRLabel::batchGlyphs + 34;
    auto l = label(std::u16string(n, u'a'), glm::vec3(4.0f, 1.0f, 0.5f), false);
    l->optimized = true;
    l->initLabel();
    for (int frame = 0; frame < 2; ++frame) {
        l->draw(*camera);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    const GLint bytes = static_cast<GLint>(n * KRLabel::floatsPerBatchGlyph * sizeof(float));
    EXPECT_EQ(krBufferStore(l->batchVbo).first, GLint(2 * KRLabel::batchStartBytes));
    const std::vector<float> last = l->chars2D.at(static_cast<std::int32_t>(n - 1))->getVertices();
    std::vector<float> uploaded(last.size());
    glBindBuffer(GL_ARRAY_BUFFER, l->batchVbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, bytes - static_cast<GLint>(last.size() * sizeof(float)),
                       static_cast<GLsizeiptr>(last.size() * sizeof(float)), uploaded.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(uploaded, last);
}

TEST_F(Label, DestroyingTheLabelFreesEveryGLName)
{
    KRGLNameRecorder names;
    {
        auto l = label(u"ab cd", glm::vec3(4.0f, 1.0f, 0.5f), true);
        l->optimized = true;
        l->initLabel();
        l->setLabel(u"abc");
        l->draw(*camera);
        EXPECT_FALSE(names.alive().empty());
    }
    EXPECT_GT(names.madeCount(), 4u);
    EXPECT_TRUE(names.alive().empty()) << *names.alive().begin();
}

} // namespace
