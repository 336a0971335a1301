// What the edit fields draw, read back from the window, with the programs of
// both shader folders; the batch buffer; the GL names each field frees.

#include "kredittesting.h"

#include "krglnames.h"
#include "krtext3d.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using Pixel = KRTestGLContext::Pixel;

// The whole window as drawn.
class Frame {
public:
    Frame() : pixels_(EditFieldGL::context->readPixels()) {}
    const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y * width() + x)]; }
    static int width() { return EditFieldGL::windowSize; }
    static int height() { return EditFieldGL::windowSize; }

private:
    std::vector<Pixel> pixels_;
};

struct Rect {
    int left, bottom, right, top; // window pixels, inclusive

    bool contains(int x, int y, int margin = 0) const
    {
        return x >= left - margin && x <= right + margin && y >= bottom - margin && y <= top + margin;
    }
};

glm::vec2 toWindow(const Camera& camera, glm::vec3 p)
{
    return krWindowPoint(camera, p, glm::vec2(static_cast<float>(EditFieldGL::windowSize)));
}

// The front face of a box centred on the origin, in window pixels.
Rect frontFace(const Camera& camera, glm::vec3 size)
{
    const glm::vec2 a = toWindow(camera, glm::vec3(-size.x / 2, -size.y / 2, size.z / 2));
    const glm::vec2 b = toWindow(camera, glm::vec3(size.x / 2, size.y / 2, size.z / 2));
    return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x)),
            static_cast<int>(std::lround(b.y))};
}

bool near(const Pixel& p, glm::vec3 colour, int tolerance)
{
    return std::abs(p.r - colour.r * 255.0f) <= tolerance && std::abs(p.g - colour.g * 255.0f) <= tolerance &&
           std::abs(p.b - colour.b * 255.0f) <= tolerance;
}

// Window pixels of a colour, inside and outside (beyond a margin) a rectangle.
struct Count {
    int inside = 0;
    int outside = 0;
    int rightmost = -1;
};

Count count(const Frame& frame, const Rect& box, glm::vec3 colour, int tolerance)
{
    Count c;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (!near(frame.at(x, y), colour, tolerance)) {
                continue;
            }
            if (box.contains(x, y)) {
                ++c.inside;
                c.rightmost = std::max(c.rightmost, x);
            } else if (!box.contains(x, y, 2)) {
                ++c.outside;
            }
        }
    }
    return c;
}

class EditPixels : public EditFieldGL, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override
    {
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
    }
    static void clearFrame(glm::vec3 colour)
    {
        glClearColor(colour.r, colour.g, colour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
};

INSTANTIATE_TEST_SUITE_P(Folders, EditPixels, testing::Values("3.1", "3.3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[2] == '1' ? "GLSL130" : "GLSL330");
                         });

const glm::vec3 white(1.0f);
const glm::vec3 black(0.0f);
const glm::vec3 roofBox(0.6f, 1.0f, 1.0f);

TEST_P(EditPixels, RoofTextIsClippedToItsBoxAndMovesByTheSumOfTheSteps)
{
    const glm::vec3 size(16.0f, 1.0f, 1.0f);
    auto roof = makeField<KREdit>(size, 500, GetParam());
    roof->setTicker(texts.get(), 0, 8);
    const Rect box = frontFace(*camera, size);
    const float pixelsPerUnit = toWindow(*camera, glm::vec3(1, 0, 0.5f)).x - toWindow(*camera, glm::vec3(0, 0, 0.5f)).x;

    clearFrame(white);
    roof->tickerSpeed = 0.0f;
    roof->draw(*camera);
    const Count first = count(Frame(), box, black, 90);
    EXPECT_GT(first.inside, 200);
    EXPECT_EQ(first.outside, 0);
    // The first message ends at the right edge of the box.
    EXPECT_GT(first.rightmost, box.right - pixelsPerUnit / 2);

    // Far enough left that the start of the message is beyond the box.
    float sum = 0.0f;
    for (const float step : {2.0f, 3.0f, 4.0f}) {
        roof->tickerSpeed = step;
        roof->draw(*camera);
        sum += step;
    }
    ASSERT_FALSE(roof->wrapped);
    ASSERT_LT(roof->glyphs.at(1)->transform->getTranslationVector().x, -size.x / 2);
    clearFrame(white);
    roof->tickerSpeed = 0.0f;
    roof->draw(*camera);
    const Frame moved;
    const Count later = count(moved, box, black, 90);
    EXPECT_GT(later.inside, 100);
    EXPECT_EQ(later.outside, 0) << "text outside the box";
    EXPECT_NEAR(static_cast<float>(first.rightmost - later.rightmost), sum * pixelsPerUnit, 2.0f);
    // The box itself, around the text.
    EXPECT_TRUE(near(moved.at(box.right - 3, box.top - 2), roofBox, 3));
}

// A wall has no text: only its box, in (0.6, 1, 1) whatever its colour; the
// caret bar and the hover colour only while hovered.
TEST_P(EditPixels, WallDrawsOnlyItsBox)
{
    struct Case {
        const char* name;
        bool hovered;
        glm::vec3 box;
    };
    const Case cases[] = {
        {"Normal", false, roofBox},
        {"Hovered", true, glm::vec3(0.0156f, 0.2894f, 0.3906f)},
    };
    const glm::vec3 size(17.0f, 1.0f, 1.0f);
    const glm::vec3 darkBar(0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wall = makeField<KREdit>(size, 700, GetParam());
        wall->setColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)); // not what the box shows
        wall->hoverHit = c.hovered;
        camera->time = 0.5; // before the first blink: the bar is dark
        clearFrame(white);
        wall->draw(*camera);
        const Frame frame;
        const Rect box = frontFace(*camera, size);
        const Count body = count(frame, box, c.box, 3);
        EXPECT_GE(body.inside, (box.right - box.left - 2) * (box.top - box.bottom - 2) - (c.hovered ? 200 : 0));
        EXPECT_EQ(body.outside, 0);
        const Count bar = count(frame, box, darkBar, 12);
        if (c.hovered) {
            EXPECT_GT(bar.inside, 10);
        } else {
            EXPECT_EQ(bar.inside, 0);
        }
        EXPECT_EQ(count(frame, box, black, 12).inside, 0);
        EXPECT_EQ(count(frame, box, glm::vec3(1, 0, 0), 60).inside, 0);
    }
}

TEST_P(EditPixels, ValueFieldShowsItsDigitInsideItsBox)
{
    const glm::vec3 boxColour(0.0588f, 0.3803f, 0.4901f);
    const glm::vec3 hoverColour(0.32f, 0.84f, 0.63f);
    struct Case {
        const char* name;
        bool optimized;
        bool selected;
        bool hovered;
        glm::vec3 text;
        glm::vec3 box;
    };
    const Case cases[] = {
        {"Batched", true, false, false, glm::vec3(0.9f), boxColour},
        {"PerGlyph", false, false, false, glm::vec3(0.9f), boxColour},
        {"PerGlyphSelected", false, true, false, glm::vec3(0.2f, 0.24f, 0.83f), boxColour},
        {"HoveredWithItsBar", true, false, true, glm::vec3(0.9f), hoverColour},
    };
    Camera near2D(krTestCameraData(windowSize, glm::vec3(0.0f, 0.0f, 2.5f)));
    near2D.lookAt();
    const glm::vec3 size(0.8f);
    const Rect box = frontFace(near2D, size);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = makeField<KREdit2D>(size, 900, GetParam(), [&](KREdit2D& f) {
            f.optimized = c.optimized;
            f.setFontSize(20.0f);
            f.setPadding(15);
            f.setColor(glm::vec4(boxColour, 1.0f));
        });
        field->setText("5");
        field->glyphs.at(1)->selected = c.selected;
        field->hoverHit = c.hovered;
        near2D.time = 0.5; // before the first blink: the bar is dark
        clearFrame(black);
        field->draw(near2D);
        const Frame frame;
        const Count text = count(frame, box, c.text, 30);
        EXPECT_GT(text.inside, 300);
        EXPECT_EQ(text.outside, 0);
        const Count body = count(frame, box, c.box, 3);
        EXPECT_GT(body.inside, (box.right - box.left) * (box.top - box.bottom) / 2);
        EXPECT_EQ(body.outside, 0);
        const Count bar = count(frame, box, glm::vec3(0.1f), 12);
        EXPECT_EQ(bar.inside > 10, c.hovered) << bar.inside;
        // The other text colour is nowhere.
        EXPECT_EQ(count(frame, box, c.selected ? glm::vec3(0.9f) : glm::vec3(0.2f, 0.24f, 0.83f), 30).inside, 0);
    }
}

// --- The batch buffer -------------------------------------------------------

GLint bufferSize(GLuint buffer)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLint size = -1;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
}

TEST_F(EditFieldGL, BatchBufferHoldsAThousandCharactersAndGrowsBeyond)
{
    struct Case {
        size_t characters;
        GLint bytes;
    };
    const Case cases[] = {{1000, 144000}, {1001, 288000}, {1, 144000}};
    auto field = makeField<KREdit2D>(glm::vec3(0.8f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        field->setTicker(std::u16string(c.characters, u'1'));
        field->tickerSpeed = 0.0f;
        field->draw(*camera);
        EXPECT_EQ(field->batchVertices.size(), c.characters * 36);
        EXPECT_EQ(bufferSize(field->batchVbo), c.bytes);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(EditFieldGL, ValueFieldDrawsWithoutABatchMadeBySetText)
{
    auto field = makeField<KREdit2D>(glm::vec3(0.8f));
    field->setValue(3);
    EXPECT_EQ(field->batchVao, 0u);
    field->draw(*camera);
    EXPECT_NE(field->batchVao, 0u);
    EXPECT_EQ(bufferSize(field->batchVbo), 144000);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// --- Every GL name a field makes goes with it ------------------------------

TEST_F(EditFieldGL, DestroyingAFieldFreesEveryGLName)
{
    {
        SCOPED_TRACE("2D");
        KRGLNameRecorder names;
        {
            auto field = makeField<KREdit2D>(glm::vec3(0.8f));
            field->setText("12");
            field->setEnum("12", 1); // a second batch buffer replaces the first
            field->draw(*camera);
            // Box, wireframe, batch, bar and two glyphs.
            EXPECT_EQ(names.alive().size(), 12u);
        }
        EXPECT_TRUE(names.alive().empty()) << *names.alive().begin();
    }
    {
        // The letters draw from their glyphs' buffers, which are the font's.
        SCOPED_TRACE("3D");
        KRGLNameRecorder names;
        std::set<std::string> fieldNames;
        {
            auto field = makeField<KREdit>(glm::vec3(16.0f, 1.0f, 1.0f));
            field->setTicker(u"ab");
            field->setTicker(u"cd");
            field->draw(*camera);
            for (const GLuint vao : {field->vao, field->boxVao}) {
                fieldNames.insert("vertex array " + std::to_string(vao));
            }
            for (const GLuint vbo : {field->vbo, field->boxVbo}) {
                fieldNames.insert("buffer " + std::to_string(vbo));
            }
            for (const std::string& name : fieldNames) {
                EXPECT_EQ(names.alive().count(name), 1u) << name;
            }
        }
        std::set<std::string> glyphNames;
        for (const char16_t c : u"|abcd") {
            const KRGlyphBuffers* glyph = font3D->getChar3D(c).letterBuffers.get();
            if (glyph == nullptr) {
                continue;
            }
            for (const GLuint vao : {glyph->boxVao, glyph->frontVao, glyph->outlineVao, glyph->backVao, glyph->sideVao}) {
                glyphNames.insert("vertex array " + std::to_string(vao));
            }
            for (const GLuint vbo : {glyph->boxVbo, glyph->frontVbo, glyph->frontNormalVbo, glyph->frontEbo,
                                     glyph->frontUvVbo, glyph->outlineVbo, glyph->backVbo, glyph->backNormalVbo,
                                     glyph->backEbo, glyph->backUvVbo, glyph->sideVbo}) {
                glyphNames.insert("buffer " + std::to_string(vbo));
            }
        }
        for (const std::string& name : names.alive()) {
            EXPECT_EQ(glyphNames.count(name), 1u) << name << " outlived its field";
        }
        EXPECT_EQ(fieldNames.size(), 4u);
    }
}

} // namespace
