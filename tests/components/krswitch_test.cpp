#include "krdictionary.h"
#include "krswitch.h"
#include "krtestcomponents.h"
#include "krtext3d.h"

namespace {

class Switch : public KRComponentTest {
protected:
    void SetUp() override
    {
        boxProgram = program("3.3", "light");
        textProgram = program("3.3", "text2D");
    }

    // As the main menu sets up its VSync switch.
    std::unique_ptr<KRSwitch> vsync(std::int32_t tableLanguage = 0)
    {
        auto s = std::make_unique<KRSwitch>("KRModel_VSync", table, tableLanguage, 36, *font2D, light.get(), *camera);
        s->setSize(2.0f, 1.0f, 1.0f);
        s->setPadding(2);
        s->setOnText(35);
        s->setOnColor(glm::vec4(0.11f, 0.89f, 0.03f, 1.0f));
        s->transform->setScaling(1.0f, 1.0f, 1.0f);
        s->setShader(boxProgram.get());
        s->setTextShader(textProgram.get());
        s->initLabel();
        s->addLight(light.get());
        return s;
    }

    // The colour the last draw gave the box program.
    glm::vec4 drawnColour(KRSwitch& s)
    {
        s.draw(*camera);
        glm::vec4 colour(-1.0f);
        glGetUniformfv(boxProgram->program, glGetUniformLocation(boxProgram->program, "diffuseColor"), &colour[0]);
        return colour;
    }

    KRDictionary table;
    std::unique_ptr<KRShader> boxProgram;
    std::unique_ptr<KRShader> textProgram;
};

TEST_F(Switch, NewSwitchIsOffWithItsTextAndColour)
{
    auto s = vsync();
    const glm::vec4 built = s->color;
    EXPECT_FALSE(s->isOn);
    EXPECT_EQ(s->getLabel(), u"VSync off");
    EXPECT_EQ(s->offText, u"VSync off");
    EXPECT_EQ(s->onText, u"VSync on");
    EXPECT_EQ(s->textId, 35);
    EXPECT_EQ(s->offColor, built);
    EXPECT_EQ(s->glyphIdCounter, 100000 + 9);
    EXPECT_EQ(s->chars2D.size(), 9u);
    // A later colour changes neither the off colour nor the drawn box.
    s->setColor(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(drawnColour(*s), built);
}

enum class Action { press, release, hover, on, off };

struct Step {
    Action action;
    bool isOn;
    const char16_t* caption;
    bool onColour; // the box drawn in onColor, else in offColor
};

// A press toggles (after the base press feedback); hover, release and the
// pressed colour never show; switchOn / switchOff change the colour only.
TEST_F(Switch, PressesToggleTextAndColour)
{
    auto s = vsync();
    const Step steps[] = {
        {Action::press, true, u"VSync on", true},    {Action::release, true, u"VSync on", true},
        {Action::hover, true, u"VSync on", true},    {Action::press, false, u"VSync off", false},
        {Action::release, false, u"VSync off", false}, {Action::hover, false, u"VSync off", false},
        {Action::on, true, u"VSync off", true},      {Action::off, false, u"VSync off", false},
    };
    KRMouseEventArgs mouse;
    KRCursorEventArgs cursor;
    int stepIndex = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << stepIndex++);
        switch (step.action) {
        case Action::press:
            s->onMouseButtonPress(s.get(), &mouse);
            EXPECT_EQ(s->currentColor, s->pressedColor); // the feedback ran first
            break;
        case Action::release:
            s->onMouseButtonRelease(s.get(), &mouse);
            break;
        case Action::hover:
            s->onCursorMove(s.get(), &cursor);
            EXPECT_EQ(s->currentColor, s->hoverColor);
            break;
        case Action::on:
            s->switchOn();
            break;
        case Action::off:
            s->switchOff();
            break;
        }
        EXPECT_EQ(s->isOn, step.isOn);
        EXPECT_EQ(s->getLabel(), step.caption);
        EXPECT_EQ(s->chars2D.size(), std::u16string(step.caption).size());
        EXPECT_EQ(drawnColour(*s), step.onColour ? s->onColor : s->offColor);
    }
    EXPECT_EQ(s->onColor, glm::vec4(0.11f, 0.89f, 0.03f, 1.0f));
}

TEST_F(Switch, ConstructorsAndDefaults)
{
    const KRSwitch literal2D("a", u"off", *font2D, light.get(), *camera);
    const KRSwitch literal3D("b", u"off", *font3D, light.get(), *camera);
    const KRSwitch german("c", table, 2, 36, *font2D, light.get(), *camera);
    for (const KRSwitch* s : {&literal2D, &literal3D, &german}) {
        SCOPED_TRACE(s->name);
        EXPECT_FALSE(s->isOn);
        EXPECT_EQ(s->onColor, glm::vec4(0.84f, 0.03f, 0.2f, 1.0f));
        EXPECT_EQ(s->currentColor, s->onColor);
        EXPECT_EQ(s->offColor, s->color);
        EXPECT_EQ(s->mcp.cameraMatrix, camera->getCameraMatrix());
        EXPECT_EQ(s->onMouseButtonPress.handlerCount(), 2u);
        EXPECT_EQ(s->onKeyPress.handlerCount(), 1u);
        EXPECT_EQ(s->onSwitch.handlerCount(), 0u);
    }
    EXPECT_TRUE(literal3D.is3D);
    EXPECT_FLOAT_EQ(literal3D.glyphScale, 0.0004f);
    EXPECT_FALSE(literal2D.is3D);
    EXPECT_FLOAT_EQ(literal2D.glyphScale, 0.024f);
    EXPECT_EQ(german.caption, u"VSync off");
    EXPECT_EQ(german.language, 2);
}

// Without a table the on text stays as it was and nothing fails; a press
// before any on text shows an empty caption.
TEST_F(Switch, LiteralSwitchKeepsItsOnText)
{
    KRSwitch s("s", u"off", *font2D, light.get(), *camera);
    s.setSize(2.0f, 1.0f, 1.0f);
    s.transform->setScaling(1.0f, 1.0f, 1.0f);
    s.setTextShader(textProgram.get());
    s.initLabel();
    s.setOnText(35);
    EXPECT_EQ(s.onText, u"");
    EXPECT_EQ(s.textId, 35);
    s.switching();
    EXPECT_EQ(s.getLabel(), u"");
    EXPECT_TRUE(s.chars2D.empty());
    s.switching();
    EXPECT_EQ(s.getLabel(), u"off");
}

TEST_F(Switch, DestroyingFreesEveryGLName)
{
    auto s = vsync();
    std::vector<GLuint> arrays = {s->boxVao, s->vao};
    std::vector<GLuint> buffers = {s->boxVbo, s->vbo};
    for (const auto& [index, glyph] : s->chars2D) {
        arrays.push_back(glyph->quadVao);
        buffers.push_back(glyph->quadVbo);
    }
    s.reset();
    for (GLuint name : arrays) {
        EXPECT_FALSE(glIsVertexArray(name)) << name;
    }
    for (GLuint name : buffers) {
        EXPECT_FALSE(glIsBuffer(name)) << name;
    }
}

} // namespace
