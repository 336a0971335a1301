// Start-up cost of the word lists and the cost of one zircon or bonus draw.
// Run from the runnable folder (or with ZW_GAME_DIR naming it).
#include "krgamelogic.h"
#include "krutf8.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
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

const char* const dictionaryFiles[] = {"dictionary/english.txt", "dictionary/russian.txt", "dictionary/german.txt"};

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// What reading the three files costs without making any word of them.
void readFilesOnly(benchmark::State& state)
{
    enterGameFolder();
    for (auto _ : state) {
        for (const char* path : dictionaryFiles) {
            benchmark::DoNotOptimize(readFile(path));
        }
    }
}
BENCHMARK(readFilesOnly)->Unit(benchmark::kMillisecond);

// Reading and decoding to 16-bit code units, still without the sets.
void readAndDecode(benchmark::State& state)
{
    enterGameFolder();
    for (auto _ : state) {
        for (const char* path : dictionaryFiles) {
            std::u16string text;
            benchmark::DoNotOptimize(krDecodeUtf8(readFile(path), text));
        }
    }
}
BENCHMARK(readAndDecode)->Unit(benchmark::kMillisecond);

// Bytes of the letters of all words of a set.
double letterBytes(const KRWordSet& words)
{
    double bytes = 0;
    for (std::size_t length = 1; length <= 64; ++length) {
        bytes += static_cast<double>(words.countOfLength(length) * length * sizeof(char16_t));
    }
    return bytes;
}

// As at start-up: a new object fills its empty sets. Freeing the sets is
// not timed. Counters: the words, the letters the sets hold and the size
// of the decoded text, in MB.
void loadDictionary(benchmark::State& state)
{
    enterGameFolder();
    std::size_t words = 0;
    double letters = 0;
    for (auto _ : state) {
        auto logic = std::make_unique<KRGameLogic>();
        logic->loadDictionary();
        state.PauseTiming();
        words = logic->englishWords.size() + logic->russianWords.size() + logic->germanWords.size();
        letters = letterBytes(logic->englishWords) + letterBytes(logic->russianWords) + letterBytes(logic->germanWords);
        logic.reset();
        state.ResumeTiming();
    }
    double decoded = 0;
    for (const char* path : dictionaryFiles) {
        std::u16string text;
        krDecodeUtf8(readFile(path), text);
        decoded += static_cast<double>(text.size() * sizeof(char16_t));
    }
    state.counters["words"] = static_cast<double>(words);
    state.counters["setMB"] = letters / 1e6;
    state.counters["decodedMB"] = decoded / 1e6;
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
BENCHMARK(drawZirconWord)->ArgsProduct({{English, Russian, German}, {1, 8, 15}})->Unit(benchmark::kMicrosecond);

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
BENCHMARK(drawBonusWord)->DenseRange(English, German)->Unit(benchmark::kMicrosecond);

} // namespace
