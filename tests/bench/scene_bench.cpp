// Frames per second of the game scene and where a frame's time goes, at
// 1024 x 768 with vertical sync off, and the shares of the scene's start-up.
// Run from the runnable folder (build/game) with a display, for example:
//   source tools/xvfb.sh; zw_start_xvfb; cd build/game; ../tests/scene_bench
#include "krcube.h"
#include "krdictionary.h"
#include "krfont.h"
#include "krgamelogic.h"
#include "krgl.h"
#include "krglfw.h"
#include "krscene.h"
#include "krshader.h"
#include "krskybox.h"
#include "krtestscene.h"
#include "krwidget3d.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A visible 1024 x 768 window, swap interval 0, a freshly built scene.
struct Stage {
    Stage()
    {
        glfwSwapInterval(0);
        scene = std::make_unique<KRScene>(1024, 768, 3.3f);
        scene->camera->time = glfwGetTime();
    }
    // One frame as the main loop runs it: clear, the scene's frame, swap.
    void frame()
    {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        scene->camera->time = glfwGetTime();
        scene->renderScene();
        glfwSwapBuffers(home.context.window());
    }

    KRTestSceneHome home;
    std::unique_ptr<KRScene> scene;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Frames timed by the wall clock, each finished (glFinish) before its time
// is taken: the rasteriser works on other threads, so the process's CPU time
// says nothing about the frame rate. fps = frames / their wall time;
// main_cpu_ms is this thread's CPU time per frame (the game's code and the
// driver's front end), the rest of a frame is spent waiting for rasterising.
void runFrames(benchmark::State& state, Stage& stage, bool field)
{
    for (int i = 0; i < 10; ++i) {
        stage.frame();
    }
    glFinish();
    int sinceReset = 0;
    double wallMs = 0.0;
    double cpuMs = 0.0;
    for (auto _ : state) {
        if (field && ++sinceReset == 30) {
            krLetterToBottom(*stage.scene);
            sinceReset = 0;
        }
        const double cpu = threadCpuMs();
        const auto start = Clock::now();
        stage.frame();
        glFinish();
        const double ms = since(start);
        cpuMs += threadCpuMs() - cpu;
        wallMs += ms;
        state.SetIterationTime(ms / 1e3);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fps"] = wallMs > 0.0 ? 1e3 * n / wallMs : 0.0;
    state.counters["main_cpu_ms"] = cpuMs / n;
}

void MenuFrame(benchmark::State& state)
{
    Stage stage;
    runFrames(state, stage, false);
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

void FullFieldFrame(benchmark::State& state)
{
    Stage stage;
    krFillField(*stage.scene);
    runFrames(state, stage, true);
}
BENCHMARK(FullFieldFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseManualTime();

// The full-field frame taken apart: each drawing step finished (glFinish) and
// timed on its own, in the frame's order. Counters in milliseconds per frame;
// objects_cpu_ms is this thread's CPU time for handing the objects' draws to
// the driver, before glFinish waits for them to be rasterised.
void FullFieldFrameParts(benchmark::State& state)
{
    Stage stage;
    KRScene& scene = *stage.scene;
    krFillField(scene);
    double clear = 0, sky = 0, objects = 0, objectsCpu = 0, screens = 0, line = 0, swap = 0;
    int sinceReset = 0;
    for (auto _ : state) {
        if (++sinceReset == 30) {
            krLetterToBottom(scene);
            sinceReset = 0;
        }
        auto t = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glFinish();
        clear += since(t);
        t = Clock::now();
        scene.skybox->draw(*scene.camera);
        glFinish();
        sky += since(t);
        t = Clock::now();
        const double cpu = threadCpuMs();
        for (const auto& object : scene.objects) {
            object->draw(*scene.camera);
        }
        objectsCpu += threadCpuMs() - cpu;
        glFinish();
        objects += since(t);
        t = Clock::now();
        for (const auto& screen : scene.widgets) {
            if (screen->onScreen) {
                screen->draw();
            }
        }
        glFinish();
        screens += since(t);
        t = Clock::now();
        scene.dangerLine->draw();
        glFinish();
        line += since(t);
        t = Clock::now();
        glfwSwapBuffers(stage.home.context.window());
        swap += since(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["clear_ms"] = clear / n;
    state.counters["sky_ms"] = sky / n;
    state.counters["objects_ms"] = objects / n;
    state.counters["objects_cpu_ms"] = objectsCpu / n;
    state.counters["screens_ms"] = screens / n;
    state.counters["line_ms"] = line / n;
    state.counters["swap_ms"] = swap / n;
}
BENCHMARK(FullFieldFrameParts)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The scene's start-up in shares: the rules with the word lists, the 3D and
// the 2D font, the eight programs, then the whole scene (which makes its own
// of each and the screens) and its first frame. Milliseconds.
void StartUpShares(benchmark::State& state)
{
    KRTestSceneHome home;
    double words = 0, font3D = 0, font2D = 0, programs = 0, scene = 0, first = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        {
            KRGameLogic rules;
            rules.loadDictionary();
        }
        words += since(t);
        t = Clock::now();
        { const KRFont3D font("fonts/djsans/DejaVuSans.ttf"); }
        font3D += since(t);
        t = Clock::now();
        {
            const KRFont2D font("fonts/djsans/DejaVuSans.ttf");
            glFinish();
        }
        font2D += since(t);
        t = Clock::now();
        for (const char* name : {"default", "default", "light", "texture", "skybox", "text2D", "text2DStatic", "image"}) {
            const std::string base = std::string("shaders/3.3/") + name;
            const KRShader program(base + ".vert", base + ".frag");
        }
        glFinish();
        programs += since(t);
        t = Clock::now();
        KRScene built(1024, 768, 3.3f);
        glFinish();
        scene += since(t);
        t = Clock::now();
        built.camera->time = 1.0;
        built.renderScene();
        glFinish();
        first += since(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["words_ms"] = words / n;
    state.counters["font3D_ms"] = font3D / n;
    state.counters["font2D_ms"] = font2D / n;
    state.counters["programs_ms"] = programs / n;
    state.counters["scene_ms"] = scene / n;
    state.counters["screens_and_rest_ms"] = (scene - words - font3D - font2D - programs) / n;
    state.counters["first_frame_ms"] = first / n;
}
BENCHMARK(StartUpShares)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
