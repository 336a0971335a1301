// A steady frame of the components allocates nothing: this program counts
// every operator new while a frame is drawn.
#include "krbutton.h"
#include "krcube.h"
#include "krdictionary.h"
#include "krimage.h"
#include "krlabel.h"
#include "krpanel.h"
#include "krswitch.h"
#include "krtestcomponents.h"

#include "krcountallocations.h"

namespace {

class SteadyFrame : public KRComponentTest {};

TEST_F(SteadyFrame, DrawingComponentsAllocatesNothing)
{
    auto boxProgram = program("3.3", "light");
    auto text2D = program("3.3", "text2D");
    auto text3D = program("3.3", "default");
    KRDictionary table;
    KRButton button("b", table, 0, 2, *font2D, light.get(), *camera);
    KRSwitch toggle("s", table, 0, 36, *font2D, light.get(), *camera);
    KRFlyingCube cube("KRModel_FlyingCube", u"a", *font3D, light.get(), *camera);
    KRCaptionComponent* components[] = {&button, &toggle, &cube};
    for (KRCaptionComponent* c : components) {
        c->setSize(2.0f, 1.0f, 1.0f);
        c->transform->setScaling(1.0f, 1.0f, 1.0f);
        c->setShader(boxProgram.get());
        c->setTextShader(c->is3D ? text3D.get() : text2D.get());
        c->initLabel();
        c->addLight(light.get());
    }
    cube.movement->speed = 0.01f;
    KRTestFramebuffer target(windowSize, windowSize);
    // The first frame is not steady: the driver builds its shaders then.
    for (KRCaptionComponent* c : components) {
        c->draw(*camera);
    }
    for (int frame = 1; frame < 3; ++frame) {
        const long before = krAllocations.load();
        for (KRCaptionComponent* c : components) {
            c->draw(*camera);
        }
        EXPECT_EQ(krAllocations.load() - before, 0) << "frame " << frame;
    }
    EXPECT_EQ(button.chars2D.size(), 8u); // "Continue"
}

// The label (glyph by glyph and in one batch), the panel and the image.
TEST_F(SteadyFrame, DrawingLabelsPanelsAndImagesAllocatesNothing)
{
    auto boxProgram = program("3.3", "light");
    auto text2D = program("3.3", "text2D");
    auto batchProgram = program("3.3", "text2DStatic");
    auto imageProgram = program("3.3", "image");
    KRDictionary table;
    KRLabel label("l", table, 0, 16, *font2D, light.get(), *camera);
    KRLabel batched("about", table, 0, 12, *font2D, light.get(), *camera);
    batched.optimized = true;
    batched.enableWrapping();
    for (KRLabel* l : {&label, &batched}) {
        l->setSize(10.0f, 1.0f, 1.0f);
        l->transform->setScaling(1.0f, 1.0f, 1.0f);
        l->setShader(boxProgram.get());
        l->setTextShader(text2D.get());
        l->setOptimizeTextShader(batchProgram.get());
        l->initLabel();
        l->addLight(light.get());
    }
    KRPanel panel("p", *camera);
    panel.setSize(15.0f, 10.0f, 1.0f);
    panel.setShader(boxProgram.get());
    panel.addLight(light.get());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    KRImage image("i", texture, *camera);
    image.setSize(1.0f, 1.0f, 1.0f);
    image.setShader(imageProgram.get());
    image.initBuffers();
    KRMaterialObject* components[] = {&label, &batched, &panel, &image};
    KRTestFramebuffer target(windowSize, windowSize);
    for (KRMaterialObject* c : components) {
        c->draw(*camera);
    }
    for (int frame = 1; frame < 3; ++frame) {
        const long before = krAllocations.load();
        for (KRMaterialObject* c : components) {
            c->draw(*camera);
        }
        EXPECT_EQ(krAllocations.load() - before, 0) << "frame " << frame;
    }
    EXPECT_GT(batched.chars2D.size(), 100u); // the About text
}

} // namespace
