// Memory of the drawn 3D letters and the game's peak resident memory.
//
// GlyphFirstUse: what making a glyph's buffers costs, without drawing.
//
// LetterMemory: 1,000 drawn letters of the English About text; what they add
// to the resident memory (VmRSS), to the heap and to the GL buffers, per
// letter. One letter of every character of the text is made and drawn
// before, so that what a glyph's first use costs is counted apart.
//
// PeakMemory: the game itself, as a child process in a temporary copy of its
// folder: its peak resident memory (VmHWM) at the first drawn menu frame,
// then once the About text has scrolled, and in another run after visiting
// every screen (new game, key help, a full field, About in all three
// languages). In the same run, the floor: a minimal GLFW program with the
// game's 8-sample 1024 x 768 window.
//
// Run from the runnable folder (build/game) with a display, for example:
//   source tools/xvfb.sh; zw_start_xvfb; cd build/game; ../tests/glyph_memory_bench
#include "krapplication.h"
#include "krcamera.h"
#include "krdictionary.h"
#include "kredit.h"
#include "krfont.h"
#include "krgamefarm.h"
#include "krcountallocations.h"
#include "krglnames.h"
#include "krlibraries.h"
#include "krminimalwindow.h"
#include "krscene.h"
#include "krshader.h"
#include "krtestcamera.h"
#include "krtestglcontext.h"
#include "krtestscene.h"
#include "krtext3d.h"
#include "krutf8.h"
#include "krwindow.h"
#include "krworld.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* childVariable = "ZW_BENCH_MEMORY_CHILD";

// A line "Name:   1234 kB" of /proc/self/status, in bytes.
long long statusBytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::atoll(line.c_str() + name.size() + 1) * 1024;
        }
    }
    return -1;
}

// Bytes held by the buffers the recorder saw made and not deleted.
long long bufferBytes(const KRGLNameRecorder& names)
{
    long long total = 0;
    for (const std::string& name : names.alive()) {
        if (name.rfind("buffer ", 0) != 0) {
            continue;
        }
        const auto buffer = static_cast<GLuint>(std::stoul(name.substr(7)));
        GLint size = 0;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        total += size;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return total;
}

struct LetterStage {
    LetterStage()
    {
        krBindFreeType();
        font = std::make_unique<KRFont3D>("fonts/djsans/DejaVuSans.ttf");
        camera.lookAt();
        const KRDictionary texts;
        text = texts.text(0, 12);
    }

    // A letter as the components make one: its own transform, its buffers.
    std::shared_ptr<KRCharacter3D> letter(char16_t code, float x)
    {
        auto glyph = std::make_shared<KRCharacter3D>(krEncodeUtf8(code), font->getChar3D(code));
        glyph->setTransform(std::make_shared<KRTransform>());
        glyph->transform->setScaling(0.0004f, 0.0004f, 0.0004f);
        glyph->transform->setTranslation(x, 0.0f, 0.0f);
        glyph->initBuffers();
        return glyph;
    }

    // One frame of the letters, finished.
    void draw(const std::vector<std::shared_ptr<KRCharacter3D>>& letters)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const auto& glyph : letters) {
            glyph->draw(program, false, camera, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        }
        glFinish();
    }

    KRTestGLContext context{256, 256};
    std::unique_ptr<KRFont3D> font;
    KRShader program{"shaders/3.3/default.vert", "shaders/3.3/default.frag"};
    Camera camera{krTestCameraData(256, glm::vec3(0.0f, 0.0f, 20.0f))};
    std::u16string text;
};

// Counters, in bytes a letter: rss_per_letter; new_per_letter, what the
// program's operator new holds; malloc_per_letter, what the allocator holds
// in use, the driver's blocks included; gl_buffer_bytes_per_letter.
// glyph_first_use is the resident memory that a glyph's first letter costs
// beyond that, per glyph. Free memory goes back to the system before each
// reading (malloc_trim), so that a reused free block counts as the page it
// would otherwise take.
void LetterMemory(benchmark::State& state)
{
    constexpr int count = 1000;
    LetterStage stage;
    for (auto _ : state) {
        stage.draw({});
        malloc_trim(0);
        const long long beforeFirstUse = statusBytes("VmRSS");
        std::set<char16_t> seen;
        std::vector<std::shared_ptr<KRCharacter3D>> firsts;
        for (const char16_t c : stage.text) {
            if (seen.insert(c).second) {
                firsts.push_back(stage.letter(c, 0.0f));
            }
        }
        stage.draw(firsts);
        malloc_trim(0);
        const long long before = statusBytes("VmRSS");
        const auto mallocBefore = static_cast<long long>(mallinfo2().uordblks);
        const long long newBefore = krHeapBytes;
        std::vector<std::shared_ptr<KRCharacter3D>> letters;
        letters.reserve(count);
        KRGLNameRecorder names;
        for (int i = 0; i < count; ++i) {
            letters.push_back(stage.letter(stage.text[static_cast<size_t>(i) % stage.text.size()],
                                           static_cast<float>(i % 40) * 0.02f));
        }
        stage.draw(letters);
        malloc_trim(0);
        const long long after = statusBytes("VmRSS");
        const auto mallocAfter = static_cast<long long>(mallinfo2().uordblks);
        const double perLetter = static_cast<double>(after - before) / count;
        state.counters["rss_per_letter"] = perLetter;
        state.counters["new_per_letter"] = static_cast<double>(krHeapBytes - newBefore) / count;
        state.counters["malloc_per_letter"] = static_cast<double>(mallocAfter - mallocBefore) / count;
        state.counters["gl_buffer_bytes_per_letter"] = static_cast<double>(bufferBytes(names)) / count;
        state.counters["glyph_first_use"] =
            static_cast<double>(before - beforeFirstUse) / static_cast<double>(seen.size()) - perLetter;
    }
}
BENCHMARK(LetterMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a glyph's first use costs without drawing: the buffers of the 64
// Cyrillic letters А..я, made once each. Counters per glyph: rss_per_glyph
// and gl_buffer_bytes_per_glyph (the mesh data the buffers hold).
void GlyphFirstUse(benchmark::State& state)
{
    LetterStage stage;
    for (auto _ : state) {
        stage.draw({});
        std::vector<std::shared_ptr<KRCharacter3D>> letters;
        for (char16_t c = u'А'; c <= u'я'; ++c) {
            letters.push_back(std::make_shared<KRCharacter3D>(krEncodeUtf8(c), stage.font->getChar3D(c)));
        }
        malloc_trim(0);
        const long long before = statusBytes("VmRSS");
        KRGLNameRecorder names;
        for (const auto& letter : letters) {
            letter->initBuffers();
        }
        glFinish();
        malloc_trim(0);
        const auto count = static_cast<double>(letters.size());
        state.counters["rss_per_glyph"] = static_cast<double>(statusBytes("VmRSS") - before) / count;
        state.counters["gl_buffer_bytes_per_glyph"] = static_cast<double>(bufferBytes(names)) / count;
    }
}
BENCHMARK(GlyphFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- The game and the floor, each in a child process ------------------------

void reportPeak(const char* what)
{
    std::fprintf(stderr, "%s %lld\n", what, statusBytes("VmHWM"));
}

// The About text as the roof shows it once it has scrolled by the roof's
// width, as the ticker moves it frame by frame.
void showAboutScrolled(KRScene& scene)
{
    scene.showAbout();
    for (auto& [key, letter] : scene.roof->glyphs) {
        letter->transform->setRelativeTranslation(-16.0f, 0.0f, 0.0f);
    }
}

// The game window that, once the loop has drawn its first frame, reports the
// peak, then takes a step every few frames, reports the peak again and
// closes. Either the About text alone, or every screen: new game (the key
// help, as there is no save), a full field, and About in all three
// languages; there the peak is also reported once the full field was drawn.
class VisitingWindow : public KRGLWindow {
public:
    explicit VisitingWindow(bool everyScreen) : KRGLWindow("Zircon Word Demo"), everyScreen_(everyScreen) {}
    void restoreWindowDecor() override
    {
        KRGLWindow::restoreWindowDecor();
        looping_ = true;
    }
    void swapBuffers() override
    {
        KRGLWindow::swapBuffers();
        if (!looping_) {
            return;
        }
        if (frame_ == 0) {
            reportPeak("menu-peak");
        }
        ++frame_;
        if (frame_ % framesPerStep != 0) {
            return;
        }
        KRScene& scene = *world->activeScene;
        std::vector<std::function<void()>> steps;
        if (everyScreen_) {
            steps = {
                [&] { scene.checkSavedGame(); },
                [&] { scene.startNewGame(); },
                [&] { krFillField(scene); },
                [&] {
                    reportPeak("field-peak");
                    scene.backToMainMenu();
                },
                [&] { showAboutScrolled(scene); },
                [&] { scene.upLang(); },
                [&] { showAboutScrolled(scene); },
                [&] { scene.upLang(); },
                [&] { showAboutScrolled(scene); },
            };
        } else {
            steps = {[&] { showAboutScrolled(scene); }};
        }
        const auto step = static_cast<size_t>(frame_ / framesPerStep) - 1;
        if (step < steps.size()) {
            steps[step]();
        } else {
            reportPeak("end-peak");
            close();
        }
    }

private:
    static constexpr int framesPerStep = 60;
    bool everyScreen_;
    bool looping_ = false;
    int frame_ = 0;
};

// The child's report of `what`, in bytes; negative with the reason in
// `error` when it failed.
std::vector<long long> runChild(const char* kind, const std::vector<std::string>& what, std::string& error)
{
    KRGameFarm farm;
    KRChildProcess child(farm.path(), krSelfPath(), {{childVariable, kind}});
    const int status = child.wait(std::chrono::seconds(300));
    const std::string report = child.standardError();
    std::vector<long long> values;
    for (const std::string& name : what) {
        const size_t at = report.find(name + " ");
        if (status != 0 || at == std::string::npos) {
            error = std::string(kind) + " did not report " + name + ": " + report;
            return {};
        }
        values.push_back(std::atoll(report.c_str() + at + name.size() + 1));
    }
    return values;
}

// Counters in MiB: minimal_peak, the floor; menu_peak, at the first menu
// frame; about_peak once the About text has scrolled; field_peak once a
// full field was drawn and all_screens_peak at the end of the visit of every
// screen, with the growth of each from its run's menu_peak.
void PeakMemory(benchmark::State& state)
{
    constexpr double mib = 1024.0 * 1024.0;
    for (auto _ : state) {
        std::string error;
        std::vector<long long> about;
        std::vector<long long> all;
        const auto minimal = runChild("minimal", {"minimal-peak"}, error);
        if (!minimal.empty()) {
            about = runChild("about", {"menu-peak", "end-peak"}, error);
        }
        if (!about.empty()) {
            all = runChild("all", {"menu-peak", "field-peak", "end-peak"}, error);
        }
        if (all.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.counters["minimal_peak"] = static_cast<double>(minimal[0]) / mib;
        state.counters["menu_peak"] = static_cast<double>(all[0]) / mib;
        state.counters["about_peak"] = static_cast<double>(about[1]) / mib;
        state.counters["about_growth"] = static_cast<double>(about[1] - about[0]) / mib;
        state.counters["field_growth"] = static_cast<double>(all[1] - all[0]) / mib;
        state.counters["all_screens_peak"] = static_cast<double>(all[2]) / mib;
        state.counters["all_screens_growth"] = static_cast<double>(all[2] - all[0]) / mib;
    }
}
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (const char* child = std::getenv(childVariable)) {
        if (std::string(child) == "minimal") {
            return krRunMinimalWindowProgram([] { reportPeak("minimal-peak"); });
        }
        return krRunProgram<VisitingWindow>(std::string(child) == "all");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
