// Start-up cost of the word lists and the cost of one zircon or bonus draw.
// Run from the runnable folder (or with ZW_GAME_DIR naming it).
#include "krgamelogic.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

void enterGameFolder()
{
    if (const char* gameDir = std::getenv("ZW_GAME_DIR")) {
        if (chdir(gameDir) != 0) {
            std::abort();
        }
    }
}

// What reading the three files costs without making any word of them.
void readFilesOnly(benchmark::State& state)
{
    enterGameFolder();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const char* path : {"dictionary/english.txt", "dictionary/russian.txt", "dictionary/german.txt"}) {
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += text.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(readFilesOnly)->Unit(benchmark::kMillisecond);

// As at start-up: a new object fills its empty sets. Freeing the sets is
// not timed.
void loadDictionary(benchmark::State& state)
{
    enterGameFolder();
    std::size_t words = 0;
    for (auto _ : state) {
        auto logic = std::make_unique<KRGameLogic>();
        logic->loadDictionary();
        state.PauseTiming();
        words = logic->englishWords.size() + logic->russianWords.size() + logic->germanWords.size();
        logic.reset();
        state.ResumeTiming();
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(loadDictionary)->Unit(benchmark::kMillisecond);

std::unique_ptr<KRGameLogic> loadedLogic()
{
    enterGameFolder();
    auto logic = std::make_unique<KRGameLogic>();
    logic->loadDictionary();
    return logic;
}

// Arguments: language, level.
void drawZirconWord(benchmark::State& state)
{
    static const std::unique_ptr<KRGameLogic> logic = loadedLogic();
    logic->language = static_cast<Language>(state.range(0));
    logic->level = static_cast<std::int32_t>(state.range(1));
    std::u16string word;
    for (auto _ : state) {
        logic->makeRandomWord(word);
    }
}
BENCHMARK(drawZirconWord)->ArgsProduct({{English, Russian, German}, {1, 8}})->Unit(benchmark::kMillisecond);

void drawBonusWord(benchmark::State& state)
{
    static const std::unique_ptr<KRGameLogic> logic = loadedLogic();
    logic->language = static_cast<Language>(state.range(0));
    logic->level = 4;
    std::u16string word;
    for (auto _ : state) {
        logic->makeRandomBonusWord(word);
    }
}
BENCHMARK(drawBonusWord)->DenseRange(English, German)->Unit(benchmark::kMillisecond);

} // namespace
