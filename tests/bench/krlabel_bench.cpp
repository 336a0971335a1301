// Cost of a frame of the About text (a wrapped label of a few hundred glyphs)
// drawn glyph by glyph and in one batch from the atlas, and of its layout.
// Run from the runnable folder with a display.
#include "krcamera.h"
#include "krdictionary.h"
#include "krfont.h"
#include "krlabel.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krtestcamera.h"
#include "krtestfont.h"
#include "krtestglcontext.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Scene {
    KRTestGLContext context{128, 128};
    std::unique_ptr<KRFont2D> font2D;
    std::unique_ptr<KRShader> box;
    std::unique_ptr<KRShader> text2D;
    std::unique_ptr<KRShader> batch;
    Camera camera{krTestCameraData(128, glm::vec3(0.0f, 0.0f, 5.0f))};
    KRLight light;
    KRDictionary table;

    Scene()
    {
        krBindFreeType();
        font2D = std::make_unique<KRFont2D>(krTestFontFile);
        box = std::make_unique<KRShader>("shaders/3.3/light.vert", "shaders/3.3/light.frag");
        text2D = std::make_unique<KRShader>("shaders/3.3/text2D.vert", "shaders/3.3/text2D.frag");
        batch = std::make_unique<KRShader>("shaders/3.3/text2DStatic.vert", "shaders/3.3/text2DStatic.frag");
        camera.lookAt();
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
BENCHMARK(AboutTextFrame)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
