// Cost of the interface components: laying out a caption (the scene rewrites
// scores and the frame rate with setLabel), drawing a frame of a button, a
// switch and a letter cube, and the About text (a wrapped label of a few
// hundred glyphs) laid out and drawn glyph by glyph or in one batch. Run from
// the runnable folder with a display.
#include "krbutton.h"
#include "krcamera.h"
#include "krcube.h"
#include "krdictionary.h"
#include "krfont.h"
#include "krlabel.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krswitch.h"
#include "krtestcamera.h"
#include "krtestfont.h"
#include "krtestglcontext.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Scene {
    KRTestGLContext context{128, 128};
    std::unique_ptr<KRFont2D> font2D;
    std::unique_ptr<KRFont3D> font3D;
    std::unique_ptr<KRShader> box;
    std::unique_ptr<KRShader> text2D;
    std::unique_ptr<KRShader> text3D;
    std::unique_ptr<KRShader> batch;
    Camera camera{krTestCameraData(128, glm::vec3(0.0f, 0.0f, 5.0f))};
    KRLight light;
    KRDictionary table;

    Scene()
    {
        krBindFreeType();
        font2D = std::make_unique<KRFont2D>(krTestFontFile);
        font3D = std::make_unique<KRFont3D>(krTestFontFile);
        box = std::make_unique<KRShader>("shaders/3.3/light.vert", "shaders/3.3/light.frag");
        text2D = std::make_unique<KRShader>("shaders/3.3/text2D.vert", "shaders/3.3/text2D.frag");
        text3D = std::make_unique<KRShader>("shaders/3.3/default.vert", "shaders/3.3/default.frag");
        batch = std::make_unique<KRShader>("shaders/3.3/text2DStatic.vert", "shaders/3.3/text2DStatic.frag");
        camera.lookAt();
    }

    void setUp(KRCaptionComponent& c)
    {
        c.setSize(2.0f, 1.0f, 1.0f);
        c.transform->setScaling(1.0f, 1.0f, 1.0f);
        c.setShader(box.get());
        c.setTextShader(c.is3D ? text3D.get() : text2D.get());
        c.initLabel();
        c.addLight(&light);
    }

    // The About label as its screen sets it up.
    std::unique_ptr<KRLabel> about(bool batched)
    {
        auto label = std::make_unique<KRLabel>("KRModel_TextAboutGame", table, 0, 12, *font2D, &light, camera);
        label->optimized = batched;
        label->enableWrapping();
        label->setSize(17.0f, 1.0f, 1.0f);
        label->setFontSize(15.0f);
        label->transform->setScaling(0.9f, 0.9f, 0.9f);
        label->setShader(box.get());
        label->setTextShader(text2D.get());
        label->setOptimizeTextShader(batch.get());
        label->initLabel();
        label->addLight(&light);
        return label;
    }
};

void ButtonSetLabel(benchmark::State& state)
{
    Scene scene;
    KRButton button("KRModel_Score_Value", u"0", *scene.font2D, &scene.light, scene.camera);
    scene.setUp(button);
    int score = 0;
    for (auto _ : state) {
        score += 15;
        const std::string digits = std::to_string(score);
        button.setLabel(std::u16string(digits.begin(), digits.end()));
    }
    glFinish();
}
BENCHMARK(ButtonSetLabel)->Unit(benchmark::kMicrosecond);

void ComponentsFrame(benchmark::State& state)
{
    Scene scene;
    KRButton button("b", scene.table, 0, 2, *scene.font2D, &scene.light, scene.camera);
    KRSwitch toggle("s", scene.table, 0, 36, *scene.font2D, &scene.light, scene.camera);
    KRCube cube("KRModel_Cube", u"a", *scene.font3D, &scene.light, scene.camera);
    KRCaptionComponent* components[] = {&button, &toggle, &cube};
    for (KRCaptionComponent* c : components) {
        scene.setUp(*c);
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (KRCaptionComponent* c : components) {
            c->draw(scene.camera);
        }
        glFinish();
    }
}
// Wall time: each frame is finished, the rasteriser works on other threads.
BENCHMARK(ComponentsFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void AboutTextFrame(benchmark::State& state)
{
    Scene scene;
    const auto label = scene.about(state.range(0) != 0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        label->draw(scene.camera);
        glFinish();
    }
    state.counters["glyphs"] = static_cast<double>(label->chars2D.size());
}
BENCHMARK(AboutTextFrame)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void AboutTextLayout(benchmark::State& state)
{
    Scene scene;
    const auto label = scene.about(false);
    const std::u16string text = label->getLabel();
    for (auto _ : state) {
        label->setLabel(text);
    }
    glFinish();
}
BENCHMARK(AboutTextLayout)->Unit(benchmark::kMicrosecond);

} // namespace
