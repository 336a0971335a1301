#include "krwordset.h"

#include "krutf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

bool isLineEnd(char16_t c)
{
    return c == u'\n';
}

struct SetCase {
    const char* name;
    std::u16string text;
    // Every distinct word, shorter ones first, each length in code-unit order.
    std::vector<std::u16string> words;
};
void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordSetTest : public ::testing::TestWithParam<SetCase> {};

// Iteration, size, the words of each length by number, and membership all
// agree with the distinct words of the text.
TEST_P(WordSetTest, HoldsEachDistinctWordOnceInOrder)
{
    const SetCase& c = GetParam();
    KRWordSet set;
    set.assign(c.text, isLineEnd);

    EXPECT_EQ(std::vector<std::u16string>(set.begin(), set.end()), c.words);
    EXPECT_EQ(set.size(), c.words.size());
    EXPECT_EQ(set.empty(), c.words.empty());

    std::vector<std::u16string> byNumber;
    for (std::size_t length = 0; length <= 8; ++length) {
        for (std::size_t i = 0; i < set.countOfLength(length); ++i) {
            byNumber.emplace_back(set.wordOfLength(length, i));
        }
        EXPECT_EQ(set.wordOfLength(length, set.countOfLength(length)), std::u16string_view()) << length;
    }
    EXPECT_EQ(byNumber, c.words);

    for (const std::u16string& word : c.words) {
        EXPECT_TRUE(set.contains(word)) << word.size();
        EXPECT_EQ(set.count(word), 1u);
        // Neighbours that differ by one code unit or one letter more or less.
        for (const std::u16string& other : {word + u"a", word.substr(1), word.substr(0, word.size() - 1) + u"\uFFFF",
                                            std::u16string(1, u'\0') + word}) {
            bool listed = false;
            for (const std::u16string& w : c.words) {
                listed = listed || w == other;
            }
            EXPECT_EQ(set.contains(other), listed);
        }
    }
    EXPECT_FALSE(set.contains(u""));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSetTest,
    ::testing::Values(
        SetCase{"Empty", u"", {}},
        SetCase{"SortedWithRepeats", u"at\nat\nbe\ncat\ncat\ncat\ndog\nzz\n",
                {u"at", u"be", u"zz", u"cat", u"dog"}},
        // Repeats in a short group leave room that the longer groups after
        // it must not keep.
        SetCase{"RepeatsBeforeLongerWords", u"a\na\na\na\nb\nhouse\nmouse\n",
                {u"a", u"b", u"house", u"mouse"}},
        SetCase{"UnsortedWithRepeatsApart", u"dog\ncat\nbe\nant\ncat\nat\ndog\nbe\nemu\n",
                {u"at", u"be", u"ant", u"cat", u"dog", u"emu"}},
        SetCase{"OneGroupUnsortedTheOtherSorted", u"aa\nbbb\nab\nccc\nba\nddd\naa\n",
                {u"aa", u"ab", u"ba", u"bbb", u"ccc", u"ddd"}},
        SetCase{"CodeUnitOrderNotAlphabet", u"я\nz\nä\nA\nё\n", {u"A", u"z", u"ä", u"я", u"ё"}},
        SetCase{"EmptyRunsAndNoLastSeparator", u"\n\nb\n\n\na\nlost", {u"a", u"b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordSetAssignTest, AssignReplacesAndClearEmpties)
{
    KRWordSet set;
    set.assign(u"one\ntwo\nthree\n", isLineEnd);
    set.assign(u"four\n", isLineEnd);
    EXPECT_EQ(std::vector<std::u16string>(set.begin(), set.end()), std::vector<std::u16string>{u"four"});
    EXPECT_FALSE(set.contains(u"one"));
    EXPECT_EQ(set.countOfLength(3), 0u);

    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.begin(), set.end());
    EXPECT_FALSE(set.contains(u"four"));
}

TEST(WordSetAssignTest, TheCallerChoosesTheSeparators)
{
    KRWordSet set;
    set.assign(u"a b,c\n", [](char16_t c) { return c == u','; });
    EXPECT_EQ(std::vector<std::u16string>(set.begin(), set.end()), std::vector<std::u16string>{u"a b"});
}

struct Utf8Case {
    const char* name;
    std::string bytes;
};
void PrintTo(const Utf8Case& c, std::ostream* os)
{
    *os << c.name;
}

class WordSetUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

std::vector<std::u16string> wordsOf(const KRWordSet& set)
{
    return {set.begin(), set.end()};
}

// Building from the bytes gives what building from the decoded text gives:
// the same words, or the same first invalid offset and an empty set. With
// ASCII separators only the words are found in the bytes; with a separator
// beyond ASCII the text is decoded first.
TEST_P(WordSetUtf8Test, GivesWhatTheDecodedTextGives)
{
    const auto blankOrLineEnd = [](char16_t c) { return c == u' ' || c == u'\n'; };
    const auto alsoMiddleDot = [](char16_t c) { return c == u'\n' || c == u'\u00B7'; };
    const std::vector<KRWordSet::Separators> tables{KRWordSet::separatorTable(blankOrLineEnd),
                                                    KRWordSet::separatorTable(alsoMiddleDot)};
    for (const KRWordSet::Separators& separators : tables) {
        std::u16string text;
        const std::optional<std::size_t> expectedBad = krDecodeUtf8(GetParam().bytes, text);
        KRWordSet expected;
        if (!expectedBad) {
            expected.assign(text, [&](char16_t c) { return bool(separators[c]); });
        }

        KRWordSet set;
        set.assign(u"old\n", isLineEnd);
        EXPECT_EQ(set.assignUtf8(GetParam().bytes, separators), expectedBad);
        EXPECT_EQ(wordsOf(set), wordsOf(expected));
        EXPECT_EQ(set.size(), expected.size());
        for (const std::u16string& word : wordsOf(expected)) {
            EXPECT_TRUE(set.contains(word));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSetUtf8Test,
    ::testing::Values(
        Utf8Case{"Empty", ""},
        Utf8Case{"SortedLines", "at\nbe\ncat\ndog\n"},
        Utf8Case{"UnsortedWithRepeats", "dog\ncat\nbe\ncat\nat\n"},
        Utf8Case{"BlanksSplitOnlyForTheFirstTable", "a b\nc d\n"},
        Utf8Case{"MiddleDotSplitsOnlyForTheSecondTable", "a\xC2\xB7" "b\nc\n"},
        Utf8Case{"MixedLengthsInCodeUnits", "ёж\nжж\nab\na\xF0\x9F\x98\x80\nabc\n"},
        Utf8Case{"NoLastSeparator", "cat\ndog"},
        Utf8Case{"InvalidInAWord", "cat\nd\xFFg\n"},
        Utf8Case{"InvalidAfterTheLastSeparator", "cat\ndo\xC3"},
        Utf8Case{"ContinuationBytesAlone", "cat\n\x80\x80\ndog\n"},
        Utf8Case{"LeadCutBySeparator", "ca\xD0\ndog\n"},
        Utf8Case{"InvalidFourByteLeadInAWord", "a\xF8\x80\x80\x80\n"},
        Utf8Case{"OverlongInAWord", "x\xC0\xAFy\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
