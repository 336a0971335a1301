#include "krgamelogic.h"

#include "krerror.h"
#include "krtestfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

using ::testing::HasSubstr;

std::set<std::u16string> sorted(const KRWordSet& words)
{
    return {words.begin(), words.end()};
}

class DictionaryTest : public ::testing::Test {
protected:
    void writeAll(const std::string& english, const std::string& russian, const std::string& german)
    {
        KRTestFolder::writeFile("dictionary/english.txt", english);
        KRTestFolder::writeFile("dictionary/russian.txt", russian);
        KRTestFolder::writeFile("dictionary/german.txt", german);
    }

    KRTestFolder folder;
    KRGameLogic logic;
};

TEST_F(DictionaryTest, SeparatorsAreTheControlsSevenToThirteenAndBlank)
{
    for (int c = 0; c <= 0xFFFF; ++c) {
        const bool expected = (c >= 7 && c <= 13) || c == 32;
        ASSERT_EQ(logic.isMyControl(static_cast<char16_t>(c)), expected) << c;
    }
}

struct ParseCase {
    const char* name;
    std::string bytes;
    std::set<std::u16string> words;
};
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class DictionaryParseTest : public DictionaryTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DictionaryParseTest, GivesTheWordSet)
{
    writeAll(GetParam().bytes, "", "");
    logic.loadDictionary();
    EXPECT_EQ(sorted(logic.englishWords), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryParseTest,
    ::testing::Values(
        ParseCase{"UnixLines", "cat\ndog\n", {u"cat", u"dog"}},
        ParseCase{"DosLinesWithEmptyLine", "cat\r\n\r\ndog\r\n", {u"cat", u"dog"}},
        ParseCase{"LastWordWithoutSeparatorIsDropped", "cat\ndog", {u"cat"}},
        ParseCase{"BlanksAndEmptyLinesAtStart", "  \n\n\t\r\ncat\n", {u"cat"}},
        ParseCase{"TabsAndSpacesSplitALine", "one two\tthree  four\n", {u"one", u"two", u"three", u"four"}},
        ParseCase{"EverySeparator", "a\x07" "b\x08" "c\x09" "d\x0a" "e\x0b" "f\x0c" "g\x0d" "h ", {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"}},
        ParseCase{"OtherControlsBelongToTheWord", "a\x06" "b\x0e" "c\n", {u"a\x06" "b\x0e" "c"}},
        ParseCase{"CapitalsAreKeptAsWritten", "Cat\ncat\nCAT\n", {u"Cat", u"cat", u"CAT"}},
        ParseCase{"DuplicatesCountOnce", "cat\ncat\ncat\n", {u"cat"}},
        ParseCase{"EmptyFile", "", {}},
        ParseCase{"OnlySeparators", "\n\r\n \t", {}},
        ParseCase{"ByteOrderMarkStaysInTheFirstWord", "\xEF\xBB\xBF" "cat\n", {u"\uFEFFcat"}},
        ParseCase{"CyrillicAndUmlauts", "ёж\nstraße\nüber\n", {u"ёж", u"straße", u"über"}},
        ParseCase{"BeyondTheBasicPlaneAsSurrogatePair", "a\xF0\x9F\x98\x80\n", {u"a\U0001F600"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DictionaryTest, FilesFillTheSetsInLanguageOrderEachFromAnEmptyWord)
{
    // The English file ends without a separator: its last word must neither
    // count nor run into the Russian file's first word.
    writeAll("cat\ndog", "кот\n", "hund\n");
    logic.loadDictionary();
    EXPECT_EQ(sorted(logic.englishWords), (std::set<std::u16string>{u"cat"}));
    EXPECT_EQ(sorted(logic.russianWords), (std::set<std::u16string>{u"кот"}));
    EXPECT_EQ(sorted(logic.germanWords), (std::set<std::u16string>{u"hund"}));
    ASSERT_EQ(logic.dictionaries.size(), 3u);
    EXPECT_EQ(logic.dictionaries[English], &logic.englishWords);
    EXPECT_EQ(logic.dictionaries[Russian], &logic.russianWords);
    EXPECT_EQ(logic.dictionaries[German], &logic.germanWords);

    // Loading again replaces, never appends.
    writeAll("fox\n", "", "");
    logic.loadDictionary();
    EXPECT_EQ(sorted(logic.englishWords), (std::set<std::u16string>{u"fox"}));
    EXPECT_TRUE(logic.russianWords.empty());
    EXPECT_EQ(logic.dictionaries.size(), 3u);
}

struct BadUtf8Case {
    const char* name;
    std::string bytes;
    std::size_t offset;
};
void PrintTo(const BadUtf8Case& c, std::ostream* os)
{
    *os << c.name;
}

class DictionaryBadUtf8Test : public DictionaryTest, public ::testing::WithParamInterface<BadUtf8Case> {};

TEST_P(DictionaryBadUtf8Test, IsFatalNamingFileAndOffset)
{
    writeAll("cat\n", "кот\n", GetParam().bytes);
    try {
        logic.loadDictionary();
        FAIL() << "no failure";
    } catch (const KRFatalError& error) {
        EXPECT_THAT(error.what(), HasSubstr("dictionary/german.txt"));
        EXPECT_THAT(error.what(), HasSubstr("not valid UTF-8 at byte offset " + std::to_string(GetParam().offset)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryBadUtf8Test,
    ::testing::Values(BadUtf8Case{"InvalidByte", "hund\nk\xFF" "atze\n", 6},
                      BadUtf8Case{"StrayContinuation", "ab\x80\n", 2},
                      BadUtf8Case{"LeadFollowedByAscii", "\xC3\n", 0},
                      BadUtf8Case{"TruncatedAtEnd", "über\n\xC3", 6},
                      BadUtf8Case{"OverlongTwoBytes", "a\xC0\xAF\n", 1},
                      BadUtf8Case{"OverlongThreeBytes", "\xE0\x80\xAF\n", 0},
                      BadUtf8Case{"EncodedSurrogate", "x\xED\xA0\x80\n", 1},
                      BadUtf8Case{"AboveUnicode", "\xF4\x90\x80\x80\n", 0},
                      BadUtf8Case{"Latin1Umlaut", "gr\xFC\xDF\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DictionaryTest, MissingOrUnreadableFileIsFatalNamingIt)
{
    const auto expectFailure = [this](int error) {
        try {
            logic.loadDictionary();
            FAIL() << "no failure";
        } catch (const KRFatalError& fatal) {
            EXPECT_THAT(fatal.what(), HasSubstr("dictionary/russian.txt"));
            EXPECT_THAT(fatal.what(), HasSubstr(std::strerror(error)));
        }
    };
    writeAll("cat\n", "кот\n", "hund\n");
    std::filesystem::remove("dictionary/russian.txt");
    expectFailure(ENOENT);
    // A folder in place of the file opens but cannot be read.
    std::filesystem::create_directory("dictionary/russian.txt");
    expectFailure(EISDIR);
}

// The lists read ahead are the lists loadDictionary gives, taken once.
TEST_F(DictionaryTest, PreloadedListsAreTakenOnce)
{
    writeAll("cat\ndog\n", "кот\n", "hund\n");
    KRWordListPreload preload;
    logic.loadDictionary();
    EXPECT_EQ(sorted(logic.englishWords), (std::set<std::u16string>{u"cat", u"dog"}));
    EXPECT_EQ(sorted(logic.russianWords), (std::set<std::u16string>{u"кот"}));
    EXPECT_EQ(sorted(logic.germanWords), (std::set<std::u16string>{u"hund"}));
    ASSERT_EQ(logic.dictionaries.size(), 3u);
    EXPECT_EQ(logic.dictionaries[German], &logic.germanWords);
    EXPECT_FALSE(preload.take().valid);

    // A second load reads the files again.
    writeAll("fox\n", "", "");
    logic.loadDictionary();
    EXPECT_EQ(sorted(logic.englishWords), (std::set<std::u16string>{u"fox"}));
}

// A failure read ahead is the failure of reading directly: the same
// message, with the lists before it filled.
TEST_F(DictionaryTest, PreloadedFailureIsTheDirectFailure)
{
    const auto failureOf = [](KRGameLogic& logic) {
        try {
            logic.loadDictionary();
        } catch (const KRFatalError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    for (const std::string& german : {std::string("hund\nk\xFF" "atze\n"), std::string()}) {
        writeAll("cat\n", "кот\n", german);
        if (german.empty()) {
            std::filesystem::remove("dictionary/german.txt");
        }
        KRGameLogic direct;
        const std::string expected = failureOf(direct);
        ASSERT_THAT(expected, HasSubstr("dictionary/german.txt"));

        KRWordListPreload preload;
        KRGameLogic fromPreload;
        EXPECT_EQ(failureOf(fromPreload), expected);
        EXPECT_EQ(sorted(fromPreload.russianWords), (std::set<std::u16string>{u"кот"}));
        EXPECT_EQ(fromPreload.dictionaries.size(), 2u);
    }
}

// Rules that separate words otherwise read the files themselves.
TEST_F(DictionaryTest, PreloadIsLeftToRulesWithOtherSeparators)
{
    struct CommaRules : KRGameLogic {
        bool isMyControl(char16_t c) override { return c == u',' || KRGameLogic::isMyControl(c); }
    };
    writeAll("a,b\n", "", "");
    KRWordListPreload preload;
    CommaRules rules;
    rules.loadDictionary();
    EXPECT_EQ(sorted(rules.englishWords), (std::set<std::u16string>{u"a", u"b"}));
    EXPECT_TRUE(preload.take().valid);
}

// Lists read ahead in another folder are not the lists of this one.
TEST_F(DictionaryTest, PreloadFromAnotherFolderIsReadAgain)
{
    writeAll("cat\n", "", "");
    KRWordListPreload preload;
    const KRTestFolder other;
    writeAll("emu\n", "", "");
    logic.loadDictionary();
    EXPECT_EQ(sorted(logic.englishWords), (std::set<std::u16string>{u"emu"}));
}

// The process may end through exit() while the worker still reads (Xlib
// ends the program so when the display goes): what the worker reads
// outlives the static destructors. Here a preload runs after them, from an
// exit handler set before the worker's first use of its tables.
TEST_F(DictionaryTest, PreloadWorksAfterTheStaticDestructors)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no table made yet
    writeAll("cat\n", "кот\n", "hund\n");
    EXPECT_EXIT(
        {
            std::atexit([] {
                KRWordListPreload preload;
                const KRWordListPreload::Result read = preload.take();
                const bool good = read.valid && read.lists.size() == 3 &&
                                  sorted(read.lists[0]) == std::set<std::u16string>{u"cat"};
                std::_Exit(good ? 0 : 2);
            });
            KRWordListPreload preload;
            ASSERT_TRUE(preload.take().valid);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
