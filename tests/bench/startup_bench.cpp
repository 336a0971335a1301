// Start-up time of the game: from starting the process to the first buffer
// swap of the main loop (the first drawn frame of the main menu). Each run
// starts this program again as a child in a temporary copy of the game's
// folder; the child runs the game's own start-up and main loop and reports
// when its first frame has been swapped.
//
// Beside it, in the same run, two floors: a minimal GLFW program with the
// game's hints (the same libraries, a 1024 x 768 window with the game's
// context hints and 8 samples, one clear and one swap), and a bare one that
// only opens a 1024 x 768 window with 8 samples and swaps once. The machine
// is shared and noisy, so the three are measured in alternation and compared
// within one run.
// Run under a display (for example: source tools/xvfb.sh; zw_start_xvfb).
#include "krapplication.h"
#include "krgamefarm.h"
#include "krgl.h"
#include "krglfw.h"
#include "krlibraries.h"
#include "krminimalwindow.h"
#include "krplatform.h"
#include "krwindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr const char* startVariable = "ZW_BENCH_START_NS";
constexpr const char* minimalVariable = "ZW_BENCH_MINIMAL";
constexpr const char* bareVariable = "ZW_BENCH_BARE";

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The game window, which reports its first swap after the start-up and ends
// the loop there.
class TimedWindow : public KRGLWindow {
public:
    explicit TimedWindow(long long start) : KRGLWindow("Zircon Word Demo"), start_(start) {}
    void restoreWindowDecor() override
    {
        KRGLWindow::restoreWindowDecor();
        looping_ = true;
    }
    void swapBuffers() override
    {
        KRGLWindow::swapBuffers();
        if (looping_ && !reported_) {
            reported_ = true;
            std::fprintf(stderr, "first-swap-ns %lld\n", nowNs() - start_);
            close();
        }
    }

private:
    long long start_;
    bool looping_ = false;
    bool reported_ = false;
};

int runChild(long long start)
{
    return krRunProgram<TimedWindow>(start);
}

void reportSwap(long long start)
{
    std::fprintf(stderr, "first-swap-ns %lld\n", nowNs() - start);
}

// The floor with the game's hints: what any GLFW program with this window
// pays before its first swap.
int runMinimalChild(long long start)
{
    return krRunMinimalWindowProgram([start] { reportSwap(start); });
}

// The bare floor: the same 8-sample window, opened and swapped once.
int runBareChild(long long start)
{
    return krRunBareWindowProgram([start] { reportSwap(start); });
}

// Starts one child and returns its time to the first swap in seconds, or a
// negative value with the reason in `error`.
enum class Child { game, minimal, bare };

double timeChild(const KRGameFarm& farm, const std::string& self, Child kind, std::string& error)
{
    const long long start = nowNs();
    std::map<std::string, std::optional<std::string>> environment{{startVariable, std::to_string(start)}};
    if (kind == Child::minimal) {
        environment[minimalVariable] = "1";
    } else if (kind == Child::bare) {
        environment[bareVariable] = "1";
    }
    KRChildProcess child(farm.path(), self, environment);
    const int status = child.wait(std::chrono::seconds(60));
    const std::string report = child.standardError();
    const size_t at = report.find("first-swap-ns ");
    if (status != 0 || at == std::string::npos) {
        error = kind == Child::game      ? "the game did not start: "
                : kind == Child::minimal ? "the minimal program did not start: "
                                         : "the bare program did not start: ";
        error += report;
        return -1.0;
    }
    return std::stoll(report.substr(at + 14)) * 1e-9;
}

// The game's start-up (the iteration time) and, right before it in every
// iteration, the two floor programs', so all see the same load. Counters:
// minimal_ms and bare_ms, the floors' means; ratio, game over the floor with
// the game's hints, and ratio_bare, game over the bare floor.
void StartUpToFirstSwap(benchmark::State& state)
{
    KRGameFarm farm;
    const std::string self = krSelfPath();
    double minimalTotal = 0.0;
    double bareTotal = 0.0;
    double gameTotal = 0.0;
    for (auto _ : state) {
        std::string error;
        const double minimal = timeChild(farm, self, Child::minimal, error);
        const double bare = minimal < 0.0 ? -1.0 : timeChild(farm, self, Child::bare, error);
        const double game = bare < 0.0 ? -1.0 : timeChild(farm, self, Child::game, error);
        if (game < 0.0) {
            state.SkipWithError(error.c_str());
            break;
        }
        minimalTotal += minimal;
        bareTotal += bare;
        gameTotal += game;
        state.SetIterationTime(game);
    }
    if (minimalTotal > 0.0 && bareTotal > 0.0) {
        state.counters["minimal_ms"] =
            benchmark::Counter(minimalTotal * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["bare_ms"] = benchmark::Counter(bareTotal * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = gameTotal / minimalTotal;
        state.counters["ratio_bare"] = gameTotal / bareTotal;
    }
}
BENCHMARK(StartUpToFirstSwap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (const char* start = std::getenv(startVariable)) {
        if (std::getenv(minimalVariable) != nullptr) {
            return runMinimalChild(std::atoll(start));
        }
        if (std::getenv(bareVariable) != nullptr) {
            return runBareChild(std::atoll(start));
        }
        return runChild(std::atoll(start));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
