#include "krbutton.h"
#include "krtestcomponents.h"
#include "krtext3d.h"

#include <algorithm>
#include <climits>

namespace {

// The pixel rectangle a world-space box front covers.
struct Rect {
    glm::ivec2 low, high;
    bool contains(glm::ivec2 p) const { return p.x >= low.x && p.y >= low.y && p.x <= high.x && p.y <= high.y; }
};

Rect rectOf(const glm::vec3& a, const glm::vec3& b, glm::ivec2 (*pixelOf)(const glm::vec3&))
{
    return {pixelOf(a), pixelOf(b)};
}

class DrawnButton : public KRComponentDrawTest {};

TEST_P(DrawnButton, CaptionIsWhiteAndCentredOnTheBox)
{
    KRTestFramebuffer target(windowSize, windowSize);
    auto boxProgram = program(GetParam(), "light");
    auto textProgram = program(GetParam(), "text2D");
    KRButton button("KRModel_ButtonNew", u"HH", *font2D, light.get(), *camera);
    button.setSize(2.0f, 1.0f, 1.0f);
    button.transform->setScaling(1.0f, 1.0f, 1.0f);
    button.setShader(boxProgram.get());
    button.setTextShader(textProgram.get());
    button.initLabel();
    button.addLight(light.get());

    target.clear(glm::vec4(0, 0, 0, 1));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    button.draw(*camera);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);

    const Rect box = rectOf({-1.0f, -0.5f, 0.5f}, {1.0f, 0.5f, 0.5f}, pixelOf);
    const glm::ivec4 boxColour = glm::ivec4(glm::round(button.color * 255.0f));
    glm::ivec2 low(INT_MAX), high(INT_MIN);
    int white = 0;
    for (int y = 0; y < windowSize; ++y) {
        for (int x = 0; x < windowSize; ++x) {
            const glm::ivec4 c = target.colour(x, y);
            if (c.r > 245 && c.g > 245 && c.b > 245) {
                ++white;
                EXPECT_TRUE(box.contains({x, y})) << "white at " << x << "," << y;
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            } else if (!box.contains({x - 1, y - 1}) && !box.contains({x + 1, y + 1})) {
                EXPECT_EQ(c, glm::ivec4(0, 0, 0, 255)) << "outside at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(white, 40);
    const glm::vec2 textCentre = glm::vec2(low + high) / 2.0f;
    const glm::vec2 boxCentre = glm::vec2(box.low + box.high) / 2.0f;
    EXPECT_NEAR(textCentre.x, boxCentre.x, 2.0f);
    EXPECT_NEAR(textCentre.y, boxCentre.y, 2.0f);
    // The box shows its colour beside the caption, and the stencil marks it.
    const glm::ivec2 beside(box.low.x + 3, (box.low.y + box.high.y) / 2);
    const glm::ivec4 c = target.colour(beside.x, beside.y);
    EXPECT_LE(glm::abs(c - boxColour).r + glm::abs(c - boxColour).g + glm::abs(c - boxColour).b, 3);
    EXPECT_EQ(target.stencil(beside.x, beside.y), 1);
    EXPECT_EQ(target.stencil(2, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(ShaderFolders, DrawnButton, testing::Values("3.1", "3.3"), krShaderFolderName);

class Button : public KRComponentTest {};

TEST_F(Button, KeyPressHandlerIsAppendedAndHarmless)
{
    KRButton button("b", u"x", *font2D, light.get(), *camera);
    EXPECT_EQ(button.onKeyPress.handlerCount(), 1u);
    KRKeyboardEventArgs args;
    button.onKeyPress(&button, &args);
    EXPECT_EQ(button.getLabel(), u"x");
    EXPECT_EQ(button.onClick.handlerCount(), 0u);
}

TEST_F(Button, DestroyingFreesEveryGLName)
{
    auto text = program("3.3", "text2D");
    auto button = std::make_unique<KRButton>("b", u"Abc", *font2D, light.get(), *camera);
    button->setSize(2.0f, 1.0f, 1.0f);
    button->transform->setScaling(1.0f, 1.0f, 1.0f);
    button->setTextShader(text.get());
    button->initLabel();
    std::vector<GLuint> arrays = {button->boxVao, button->vao};
    std::vector<GLuint> buffers = {button->boxVbo, button->vbo};
    ASSERT_EQ(button->chars2D.size(), 3u);
    for (const auto& [index, glyph] : button->chars2D) {
        arrays.push_back(glyph->quadVao);
        buffers.push_back(glyph->quadVbo);
    }
    // A second layout drops the first caption's glyphs with their names.
    button->setLabel(u"de");
    for (const auto& [index, glyph] : button->chars2D) {
        arrays.push_back(glyph->quadVao);
        buffers.push_back(glyph->quadVbo);
    }
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_FALSE(glIsVertexArray(arrays[i])) << arrays[i];
        EXPECT_FALSE(glIsBuffer(buffers[i])) << buffers[i];
    }
    for (size_t i = 5; i < arrays.size(); ++i) {
        EXPECT_TRUE(glIsVertexArray(arrays[i])) << arrays[i];
    }
    button.reset();
    for (GLuint name : arrays) {
        EXPECT_FALSE(glIsVertexArray(name)) << name;
    }
    for (GLuint name : buffers) {
        EXPECT_FALSE(glIsBuffer(name)) << name;
    }
}

} // namespace
