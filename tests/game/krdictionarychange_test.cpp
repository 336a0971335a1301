// A word list that changes size while the game reads it at start-up. This
// program puts its own fstat in front of the C library's: once armed for a
// file, it reports the file's size as the reader sees it and then cuts the
// file short or lengthens it, as another process would between the reader's
// look at the size and its read.

#include "krgamelogic.h"

#include "krtestfolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using FstatFunction = int (*)(int, struct stat*);

// The file whose next fstat changes it, and how.
std::string armedPath;
std::function<void()> armedChange;
std::atomic<bool> armed{false};

std::string pathOf(int fd)
{
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

void changeOnNextFstat(const std::string& file, std::function<void()> change)
{
    armedPath = std::filesystem::canonical(file).string();
    armedChange = std::move(change);
    armed = true;
}

} // namespace

extern "C" int fstat(int fd, struct stat* info) noexcept
{
    static const auto next = reinterpret_cast<FstatFunction>(::dlsym(RTLD_NEXT, "fstat"));
    const int result = next(fd, info);
    if (armed && pathOf(fd) == armedPath && armed.exchange(false)) {
        armedChange();
    }
    return result;
}

namespace {

// `count` words of seven bytes each, line end included (100000 distinct).
std::string manyWords(std::size_t count)
{
    std::string text;
    text.reserve(count * 6);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = i % 100000;
        text += std::string(1, static_cast<char>('a' + n / 10000 % 26)) + std::to_string(10000 + n % 10000) + "\n";
    }
    return text;
}

// Start-up as the program runs it: the lists read on a worker thread, taken
// by the rules; a fatal error goes to standard error with status 1.
int loadAsTheProgramDoes()
{
    try {
        KRWordListPreload lists;
        KRGameLogic rules;
        rules.loadDictionary();
        std::fprintf(stderr, "russian words: %zu\n", rules.russianWords.size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

struct ChangeCase {
    const char* name;
    std::size_t words;  // of the Russian list; two megabytes and more take the large-file road
    bool grow;          // else cut to 1000 bytes
    int status;
    const char* message;
};
void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DictionaryChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DictionaryChange, EndsWithTheUsualMessageNeverASignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ChangeCase& c = GetParam();
    const KRTestFolder folder;
    KRTestFolder::writeFile("dictionary/english.txt", "cat\n");
    KRTestFolder::writeFile("dictionary/russian.txt", manyWords(c.words));
    KRTestFolder::writeFile("dictionary/german.txt", "hund\n");
    const std::string russian = "dictionary/russian.txt";
    EXPECT_EXIT(
        {
            changeOnNextFstat(russian, [&] {
                if (c.grow) {
                    std::ofstream(russian, std::ios::app) << "zz9999\n";
                } else {
                    ::truncate(russian.c_str(), 1000);
                }
            });
            std::exit(loadAsTheProgramDoes());
        },
        ::testing::ExitedWithCode(c.status), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryChange,
    ::testing::Values(
        ChangeCase{"SmallListCutShort", 10000, false, 1,
                   "^Error! Cannot read dictionary file \"/.*/dictionary/russian.txt\": it shrank while it was read "
                   "\\(1000 of 70000 bytes\\)\n$"},
        ChangeCase{"LargeListCutShort", 500000, false, 1,
                   "^Error! Cannot read dictionary file \"/.*/dictionary/russian.txt\": it shrank while it was read "
                   "\\(1000 of 3500000 bytes\\)\n$"},
        // A list that grows is read to its new end.
        ChangeCase{"SmallListGrows", 10000, true, 0, "^russian words: 10001\n$"},
        ChangeCase{"LargeListGrows", 500000, true, 0, "^russian words: 100001\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
