#include "krpanel.h"

#include "krbutton.h"
#include "krglnames.h"
#include "krtestdrawstate.h"
#include "krimage.h"
#include "krtestcomponents.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

namespace {

class Panel : public KRComponentTest {};

TEST_F(Panel, HasTheButtonsBoxAndNoText)
{
    KRPanel panel("panel", *camera);
    KRButton button("button", u"", *font2D, light.get(), *camera);
    panel.setSize(15.0f, 10.0f, 1.0f);
    button.setSize(15.0f, 10.0f, 1.0f);
    EXPECT_EQ(panel.boxVertices, button.boxVertices);
    EXPECT_EQ(panel.boxVertices, krBoxVertices(15.0f, 10.0f, 1.0f));
    ASSERT_TRUE(panel.aabb);
    EXPECT_FLOAT_EQ(panel.aabb->maxX, 7.5f * 1.03f);
    EXPECT_FLOAT_EQ(panel.aabb->minY, -5.0f * 1.03f);
    EXPECT_EQ(panel.glyphIdCounter, 24000);
}

// setDimension gives the transform size times scaling, which a turned
// child's matrix pivots about.
TEST_F(Panel, SetDimensionIsTheSizeTimesTheScaling)
{
    KRPanel panel("panel", *camera);
    panel.setSize(24.0f, 1.0f, 1.0f);
    KRImage image("image", 0, *camera);
    image.setSize(2.0f, 3.0f, 1.0f);
    const auto parent = std::make_shared<KRTransform>();
    parent->setTranslation(0.0f, 1.0f, -1.0f);
    for (KRMaterialObject* component : {static_cast<KRMaterialObject*>(&panel), static_cast<KRMaterialObject*>(&image)}) {
        SCOPED_TRACE(component->name);
        component->setTransform(std::make_shared<KRTransform>(parent));
        KRTransform& t = *component->transform;
        t.setScaling(0.05f, 0.5f, 0.02f);
        t.setRotation(0.0f, 0.0f, 0.5f);
        t.setTranslation(0.3f, 0.2f, 0.1f);
        if (component == &panel) {
            panel.setDimension();
        } else {
            image.setDimension();
        }
        t.updateRelativeTransformation(*parent);
        const glm::vec3 half = 0.5f * glm::vec3(component->width * 0.05f, component->height * 0.5f,
                                                component->depth * 0.02f);
        const glm::mat4 expected =
            glm::scale(glm::translate(glm::rotate(glm::translate(parent->getMatrix(), t.getTranslationVector() - half),
                                                  0.5f, glm::vec3(0, 0, 1)),
                                      half),
                       glm::vec3(0.05f, 0.5f, 0.02f));
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(t.getMatrix()[col][row], expected[col][row], 1e-5f) << col << "," << row;
            }
        }
    }
}

TEST_F(Panel, DestroyingThePanelFreesEveryGLName)
{
    KRGLNameRecorder names;
    {
        KRPanel panel("panel", *camera);
        panel.setSize(15.0f, 10.0f, 1.0f);
        EXPECT_EQ(names.alive().size(), 4u) << "box and wireframe: two buffers, two vertex arrays";
    }
    EXPECT_TRUE(names.alive().empty()) << *names.alive().begin();
}

// Under both shader folders: a panel shows its box in its colour, and a
// panel with a picture in front of it leaves stencil 1 under both.
class DrawnPanel : public KRComponentDrawTest {
protected:
    void SetUp() override
    {
        target.clear();
    }

    // Drawn into while the test runs, in the scene's state.
    KRTestFramebuffer target{windowSize, windowSize};
    KRTestDrawState state;
};

// A 2 x 2 picture, green over blue, as a texture the image owns.
GLuint greenOverBlue()
{
    const unsigned char pixels[] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

TEST_P(DrawnPanel, PanelAndPictureMarkStencilOneUnderBoth)
{
    const auto lightProgram = program(GetParam(), "light");
    const auto imageProgram = program(GetParam(), "image");
    KRPanel panel("panel", *camera);
    panel.setSize(2.0f, 2.0f, 0.5f);
    panel.setColor(glm::vec4(0.32f, 0.84f, 0.63f, 1.0f));
    panel.setShader(lightProgram.get());
    panel.addLight(light.get());
    panel.transform->setTranslation(-0.6f, 0.0f, 0.0f);
    // The picture's lower-left corner on the panel's right half, in front.
    KRImage image("image", greenOverBlue(), *camera);
    image.setSize(1.5f, 1.0f, 0.0f);
    image.setShader(imageProgram.get());
    image.initBuffers();
    image.transform->setTranslation(0.0f, -0.5f, 0.5f);

    panel.draw(*camera);
    image.draw(*camera);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    struct Sample {
        glm::vec3 at;
        int stencil;
        glm::ivec4 colour;
    };
    const Sample samples[] = {
        {{-1.3f, 0.0f, 0.25f}, 1, {82, 214, 161, 255}}, // panel only
        {{0.2f, 0.25f, 0.5f}, 1, {0, 255, 0, 255}},      // picture over the panel, upper half
        {{0.2f, -0.25f, 0.5f}, 1, {0, 0, 255, 255}},     // lower half
        {{1.2f, 0.25f, 0.5f}, 1, {0, 255, 0, 255}},      // picture only
        {{-0.6f, 1.3f, 0.25f}, 0, {255, 255, 255, 255}}, // above the panel
        {{1.2f, -0.8f, 0.5f}, 0, {255, 255, 255, 255}},  // below the picture
    };
    for (const Sample& s : samples) {
        const glm::ivec2 p = pixelOf(s.at);
        EXPECT_EQ(target.stencil(p.x, p.y), s.stencil) << s.at.x << "," << s.at.y;
        const glm::ivec4 c = target.colour(p.x, p.y);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(c[i], s.colour[i], 3) << s.at.x << "," << s.at.y << " channel " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShaderFolders, DrawnPanel, testing::Values("3.1", "3.3"), krShaderFolderName);

} // namespace
