#include "krwordset.h"

#include <gtest/gtest.h>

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

} // namespace
