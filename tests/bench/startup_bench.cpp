// Start-up time of the game: from starting the process to the first buffer
// swap of the main loop. Each run starts this program again as a child in a
// temporary copy of the game's folder; the child runs the game's own start-up
// and main loop and reports when its first frame has been swapped.
// Run under a display (for example: source tools/xvfb.sh; zw_start_xvfb).
#include "krapplication.h"
#include "krgamefarm.h"
#include "krwindow.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* startVariable = "ZW_BENCH_START_NS";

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

std::string selfPath()
{
    char buffer[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

void StartUpToFirstSwap(benchmark::State& state)
{
    KRGameFarm farm;
    const std::string self = selfPath();
    for (auto _ : state) {
        const long long start = nowNs();
        KRChildProcess child(farm.path(), self, {{startVariable, std::to_string(start)}});
        const int status = child.wait(std::chrono::seconds(60));
        const std::string report = child.standardError();
        const size_t at = report.find("first-swap-ns ");
        if (status != 0 || at == std::string::npos) {
            state.SkipWithError(("the game did not start: " + report).c_str());
            break;
        }
        state.SetIterationTime(std::stoll(report.substr(at + 14)) * 1e-9);
    }
}
BENCHMARK(StartUpToFirstSwap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (const char* start = std::getenv(startVariable)) {
        return runChild(std::atoll(start));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
