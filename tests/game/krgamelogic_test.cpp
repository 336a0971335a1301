#include "krgamelogic.h"

#include "krerror.h"
#include "krrandom.h"
#include "krtestfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace {

using ::testing::HasSubstr;

struct LetterSets {
    std::u16string consonants;
    std::u16string vowels;
};
// The letters that may rise, by language, written out independently of the
// game's own tables.
const LetterSets expectedLetters[] = {
    {u"BCDFGHJKLMNPQRSTVWXZ", u"AEIOUY"},
    {u"БВГДЖЗЙКЛМНПРСТФХЦЧШЩЪЬ", u"АЕИОУЫЭЮЯЁ"},
    {u"BCDFGHJKLMNPQRSTVWXZß", u"AEIOUYÄÜÖ"},
};

// A logic object in a fresh folder with the given dictionary files.
class GameLogicTest : public ::testing::Test {
protected:
    void loadWords(const std::string& english, const std::string& russian = "", const std::string& german = "")
    {
        KRTestFolder::writeFile("dictionary/english.txt", english);
        KRTestFolder::writeFile("dictionary/russian.txt", russian);
        KRTestFolder::writeFile("dictionary/german.txt", german);
        logic.loadDictionary();
    }

    // The rules at a language and level.
    void placeAt(Language language, std::int32_t level)
    {
        logic.language = language;
        logic.level = level;
    }

    KRTestFolder folder;
    KRGameLogic logic;
};

TEST_F(GameLogicTest, LetterTablesHoldTheLettersByKey)
{
    for (int language = English; language <= German; ++language) {
        SCOPED_TRACE(language);
        const std::u16string all = expectedLetters[language].consonants + expectedLetters[language].vowels;
        const auto& table = logic.letterTables[language];
        ASSERT_EQ(table.size(), all.size());
        std::int32_t key = 1;
        for (const auto& [tableKey, letter] : table) {
            EXPECT_EQ(tableKey, key);
            EXPECT_EQ(letter, all[key - 1]) << "key " << key;
            ++key;
        }
    }
}

TEST_F(GameLogicTest, EveryThirdLetterIsAVowelAcrossGamesAndLanguages)
{
    krSeedRandomGenerator(20240601);
    // What each language's vowel and consonant draws produced.
    std::map<std::pair<int, bool>, std::set<char16_t>> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        // Language changes and new games fall between letters at various
        // phases of the vowel pattern; neither restarts it.
        if (i % 7 == 5) {
            logic.language = static_cast<Language>((logic.language + 1) % 3);
        }
        if (i % 11 == 4) {
            logic.reset();
            logic.restart();
        }
        const bool vowel = i % 3 == 0;
        const std::int32_t letter = logic.makeRandomLetter();
        const LetterSets& sets = expectedLetters[logic.language];
        const std::u16string& allowed = vowel ? sets.vowels : sets.consonants;
        ASSERT_NE(allowed.find(static_cast<char16_t>(letter)), std::u16string::npos)
            << "draw " << i << " language " << logic.language << " letter " << letter;
        seen[std::make_pair(int(logic.language), vowel)].insert(static_cast<char16_t>(letter));
    }
    EXPECT_EQ(logic.letterCounter, draws);
    // Both ends of every key range are drawn.
    for (int language = English; language <= German; ++language) {
        const LetterSets& sets = expectedLetters[language];
        EXPECT_EQ(seen[std::make_pair(language, true)], std::set<char16_t>(sets.vowels.begin(), sets.vowels.end()));
        EXPECT_EQ(seen[std::make_pair(language, false)], std::set<char16_t>(sets.consonants.begin(), sets.consonants.end()));
    }
}

TEST_F(GameLogicTest, ZirconWordHasOneLetterMoreThanTheLevel)
{
    loadWords("at\nbe\ngo\nno\nso\nup\ncat\ndoor\ntree\nhouse\nplant\n");
    krSeedRandomGenerator(7);
    for (const std::int32_t level : {1, 3, 4}) {
        SCOPED_TRACE(level);
        logic.level = level;
        std::set<std::u16string> drawn;
        for (int i = 0; i < 300; ++i) {
            std::u16string word;
            logic.makeRandomWord(word);
            EXPECT_EQ(word.size(), static_cast<std::size_t>(level + 1));
            EXPECT_EQ(logic.zirconWord, word);
            drawn.insert(word);
        }
        // Every word of the length can be drawn.
        std::set<std::u16string> candidates;
        for (const auto& word : logic.englishWords) {
            if (word.size() == static_cast<std::size_t>(level + 1)) {
                candidates.emplace(word);
            }
        }
        EXPECT_EQ(drawn, candidates);
    }
}

TEST_F(GameLogicTest, BonusWordLengthByLevel)
{
    // Many two-letter words, one of three letters: the length is drawn before
    // the word, so three letters still come a third of the time.
    loadWords("at\nbe\ngo\nno\nso\nup\nme\nwe\ncat\ndoor\ntree\nhouse\n");
    krSeedRandomGenerator(11);
    for (const std::int32_t level : {1, 3}) {
        logic.level = level;
        for (int i = 0; i < 200; ++i) {
            std::u16string word;
            logic.makeRandomBonusWord(word);
            ASSERT_EQ(word.size(), 2u) << "level " << level;
            EXPECT_EQ(logic.getBonusWord(), word);
        }
    }
    logic.level = 4;
    std::map<std::size_t, int> lengths;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        std::u16string word;
        logic.makeRandomBonusWord(word);
        EXPECT_TRUE(logic.englishWords.count(word));
        ++lengths[word.size()];
    }
    ASSERT_EQ(lengths.size(), 3u);
    for (const std::size_t length : {2u, 3u, 4u}) {
        EXPECT_GT(lengths[length], draws / 3 - 150) << length;
        EXPECT_LT(lengths[length], draws / 3 + 150) << length;
    }
}

// A table of named cases run on a fresh logic object each.
template <class Case>
class CaseTable : public GameLogicTest, public ::testing::WithParamInterface<Case> {};

// Names the instance and the printed case by the case's name.
constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };
template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

struct MissingLengthCase {
    const char* name;
    Language language;
    std::int32_t level;
    bool bonus;
    const char* message;
};
using MissingLengthTest = CaseTable<MissingLengthCase>;

TEST_P(MissingLengthTest, DrawFailsNamingLanguageAndLength)
{
    // English lacks three letters, Russian is empty, German lacks four.
    loadWords("at\ndoor\n", "", "ab\nabc\n");
    const MissingLengthCase& c = GetParam();
    placeAt(c.language, c.level);
    std::u16string word;
    try {
        // From level 4 on the bonus length is drawn: enough tries reach 4.
        for (int i = 0; i < 200; ++i) {
            if (c.bonus) {
                logic.makeRandomBonusWord(word);
            } else {
                logic.makeRandomWord(word);
            }
        }
        FAIL() << "no failure";
    } catch (const KRFatalError& error) {
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingLengthTest,
    ::testing::Values(MissingLengthCase{"ZirconEnglish", English, 2, false, "English dictionary has no word of 3 letters"},
                      MissingLengthCase{"ZirconLevel15", English, 15, false, "English dictionary has no word of 16 letters"},
                      MissingLengthCase{"BonusEmptyRussian", Russian, 1, true, "Russian dictionary has no word of 2 letters"},
                      MissingLengthCase{"BonusGermanLevel4", German, 4, true, "German dictionary has no word of 4 letters"}),
    caseName);

struct FitLevelCase {
    const char* name;
    Language language;
    std::int32_t level;
    std::int32_t fitted;
};
using FitLevelTest = CaseTable<FitLevelCase>;

// A level is kept only while the current language has its zircon word;
// else it falls back to 1, and the draw that follows succeeds.
TEST_P(FitLevelTest, KeepsALevelTheLanguageCanServe)
{
    // English has words of 2 and 4 letters, Russian of 2 and 6, German none.
    loadWords("at\ndoor\n", "да\nкошкин\n", "");
    const FitLevelCase& c = GetParam();
    placeAt(c.language, c.level);
    logic.score = 1234;
    logic.fitLevelToLanguage();
    EXPECT_EQ(logic.getLevel(), c.fitted);
    EXPECT_EQ(logic.getScore(), 1234);
    if (c.language != German) {
        std::u16string word;
        EXPECT_NO_THROW(logic.makeRandomWord(word));
        EXPECT_EQ(word.size(), static_cast<std::size_t>(c.fitted) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitLevelTest,
    ::testing::Values(FitLevelCase{"FirstLevel", English, 1, 1},
                      FitLevelCase{"LevelWithItsWord", English, 3, 3},
                      FitLevelCase{"NoWordOfTheLength", English, 2, 1},
                      FitLevelCase{"BeyondTheLongestWord", English, 16, 1},
                      FitLevelCase{"Highest", English, INT32_MAX, 1},
                      FitLevelCase{"BelowOne", English, -7, 1},
                      FitLevelCase{"RussianServesFive", Russian, 5, 5},
                      FitLevelCase{"EnglishCannotServeFive", English, 5, 1},
                      FitLevelCase{"EmptyListFallsBackToo", German, 3, 1}),
    caseName);

TEST_F(GameLogicTest, RestartClearsTheLevelResetAlsoTheGame)
{
    logic.score = 900;
    logic.level = 3;
    logic.attempts = 2;
    logic.currentColumn = 4;
    logic.wordStart = 2;
    logic.wordFound = true;
    logic.bonusFound = true;
    logic.columnStrings[4] = u"cat";
    logic.zirconWord = u"door";
    logic.bonusWord = u"at";

    logic.restart();
    EXPECT_EQ(logic.currentColumn, 0);
    EXPECT_EQ(logic.wordStart, 0);
    EXPECT_FALSE(logic.wordFound);
    EXPECT_TRUE(logic.columnStrings.empty());
    EXPECT_TRUE(logic.bonusFound);
    EXPECT_EQ(logic.getScore(), 900);
    EXPECT_EQ(logic.getLevel(), 3);
    EXPECT_EQ(logic.getAttempts(), 2);
    EXPECT_EQ(logic.zirconWord, u"door");
    EXPECT_EQ(logic.getBonusWord(), u"at");

    logic.columnStrings[1] = u"x";
    logic.reset();
    // A new game leaves no bonus pending from the last one.
    EXPECT_FALSE(logic.bonusFound);
    EXPECT_EQ(logic.getScore(), 0);
    EXPECT_EQ(logic.getLevel(), 1);
    EXPECT_EQ(logic.getAttempts(), 1);
    EXPECT_TRUE(logic.columnStrings.empty());
}

} // namespace
