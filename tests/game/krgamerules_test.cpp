#include "krcube.h"
#include "krgamelogic.h"
#include "krrandom.h"
#include "krtestcomponents.h"
#include "krtestfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

// A field as the scene keeps it: the roof and the rising letter in the
// object list, docked cubes appended behind them. Docking follows the
// scene's steps: the hit cube loses its free top, a new cube is made at the
// origin, placed, and its column searched. Cubes are real letter cubes (they
// need a context and the 3D font).
class GameRulesTest : public KRComponentTest {
protected:
    void loadWords(const std::string& english)
    {
        KRTestFolder::writeFile("dictionary/english.txt", english);
        KRTestFolder::writeFile("dictionary/russian.txt", "");
        KRTestFolder::writeFile("dictionary/german.txt", "");
        logic.loadDictionary();
    }

    template <class Cube = KRCube>
    static std::shared_ptr<Cube> makeCube(const std::u16string& letter, const std::string& name = "KRModel_Cube")
    {
        auto cube = std::make_shared<Cube>(name, letter, *font3D, light.get(), *camera);
        cube->setSize(1.0f, 1.0f, 1.0f);
        cube->getTransform()->setScaling(1.0f, 1.0f, 1.0f);
        cube->getTransform()->setTranslation(0.0f, 0.0f, 0.0f);
        return cube;
    }

    void moveFlyingTo(float x, float z = -3.0f)
    {
        flying->getTransform()->changeTranslation(glm::vec3(x, 2.0f, z));
    }

    // Docks `letter` against `hit` (the roof or a docked cube) and searches
    // the column; returns the new cube.
    std::shared_ptr<KRCube> dock(KRMaterialObject& hit, const std::u16string& letter)
    {
        if (auto* under = dynamic_cast<KRCube*>(&hit)) {
            EXPECT_TRUE(under->isFreeTop) << "docking under a cube that is not free on top";
            under->isFreeTop = false;
        }
        std::shared_ptr<KRCube> cube = makeCube(letter);
        objects.push_back(cube);
        logic.positionCube(hit, objects, *cube, *flying);
        if (logic.wordFound) {
            logic.wordFound = false;
            logic.lowlightCubes(objects);
        }
        std::u16string word;
        if (logic.findCombination(hit, word)) {
            logic.highlightCubes(objects);
        }
        return cube;
    }

    // Docks the letters one under the other in the column under the rising
    // letter's x, from the roof down; returns the cubes top first.
    std::vector<std::shared_ptr<KRCube>> fillColumn(float x, const std::u16string& letters)
    {
        moveFlyingTo(x);
        std::vector<std::shared_ptr<KRCube>> cubes;
        for (const char16_t letter : letters) {
            KRMaterialObject& hit = cubes.empty() ? static_cast<KRMaterialObject&>(*roof) : *cubes.back();
            cubes.push_back(dock(hit, std::u16string(1, letter)));
        }
        return cubes;
    }

    std::vector<std::shared_ptr<KRCube>> cubesOf(std::int32_t column) const
    {
        std::vector<std::shared_ptr<KRCube>> cubes;
        for (const auto& object : objects) {
            auto cube = std::dynamic_pointer_cast<KRCube>(object);
            if (cube && object->name == "KRModel_Cube" && cube->getColumnIndex() == column) {
                cubes.push_back(cube);
            }
        }
        std::sort(cubes.begin(), cubes.end(),
                  [](const auto& a, const auto& b) { return a->getRowIndex() < b->getRowIndex(); });
        return cubes;
    }

    // The cubes of every column are its rows 0..n-1 with the letters of its
    // string, and only the lowest is free on top.
    void expectInvariant() const
    {
        std::map<std::int32_t, int> cubeCount;
        for (const auto& object : objects) {
            ASSERT_TRUE(object);
            if (object->name == "KRModel_Cube") {
                ++cubeCount[dynamic_cast<KRCube&>(*object).getColumnIndex()];
            }
        }
        for (const auto& [column, count] : cubeCount) {
            const auto letters = logic.columnStrings.find(column);
            ASSERT_NE(letters, logic.columnStrings.end()) << "column " << column;
            EXPECT_EQ(static_cast<std::size_t>(count), letters->second.size()) << "column " << column;
        }
        for (const auto& [column, letters] : logic.columnStrings) {
            const auto cubes = cubesOf(column);
            ASSERT_EQ(cubes.size(), letters.size()) << "column " << column;
            for (std::size_t row = 0; row < cubes.size(); ++row) {
                SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
                EXPECT_EQ(cubes[row]->getRowIndex(), static_cast<std::int32_t>(row));
                EXPECT_EQ(krToLowerCase(cubes[row]->getLabel().at(0)), letters[row]);
                EXPECT_EQ(cubes[row]->isFreeTop, row + 1 == cubes.size());
                const glm::vec3 at = cubes[row]->getTransform()->getTranslationVector();
                EXPECT_NEAR(at.y, 6.9f - 1.03f * float(row), 1e-4f);
            }
        }
    }

    KRTestFolder folder;
    KRGameLogic logic;
    std::shared_ptr<KRMaterialObject> roof = std::make_shared<KRMaterialObject>("KRModel_Roof");
    std::shared_ptr<KRFlyingCube> flying = makeCube<KRFlyingCube>(u"A", "KRModel_FlyingCube");
    KRObjectList objects{roof, flying};
};

struct SearchCase {
    const char* name;
    const char* words;
    std::u16string column;
    std::u16string zircon;
    std::u16string bonus;
    std::int32_t level;
    bool found;
    std::u16string word;
    std::int32_t start;
    std::int32_t levelAfter;
    bool levelUp;
    bool bonusFound;
};
void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class WordSearchTest : public GameRulesTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(WordSearchTest, FindsTheLongestWordEndingAtTheNewestLetter)
{
    const SearchCase& c = GetParam();
    loadWords(c.words);
    logic.zirconWord = c.zircon;
    logic.bonusWord = c.bonus;
    logic.level = c.level;
    logic.columnStrings[3] = c.column;
    logic.wordStart = -7;
    auto hit = makeCube(c.column.substr(c.column.size() - 1));
    hit->setColumnIndex(3);
    hit->setRowIndex(static_cast<std::int32_t>(c.column.size()) - 1);

    std::u16string word = u"unchanged";
    EXPECT_EQ(logic.findCombination(*hit, word), c.found);
    EXPECT_EQ(logic.currentColumn, 3);
    EXPECT_EQ(logic.wordFound, c.found);
    EXPECT_EQ(logic.levelUp, c.levelUp);
    EXPECT_EQ(logic.bonusFound, c.bonusFound);
    EXPECT_EQ(logic.level, c.levelAfter);
    if (c.found) {
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(logic.wordStart, c.start);
        EXPECT_EQ(logic.wordLength, static_cast<std::int32_t>(c.word.size()));
    } else {
        EXPECT_EQ(word, u"unchanged");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSearchTest,
    ::testing::Values(
        SearchCase{"LongerWordWins", "cat\nat\n", u"xcat", u"", u"", 1, true, u"cat", 1, 1, false, false},
        SearchCase{"ShortWordAlone", "at\n", u"xcat", u"", u"", 1, true, u"at", 2, 1, false, false},
        SearchCase{"WholeColumn", "cat\nat\n", u"cat", u"", u"", 1, true, u"cat", 0, 1, false, false},
        SearchCase{"OneLetter", "a\nat\n", u"a", u"", u"", 1, false, u"", 0, 1, false, false},
        SearchCase{"OneLetterWordAtTheEnd", "a\n", u"xa", u"", u"", 1, false, u"", 0, 1, false, false},
        SearchCase{"WordNotAtTheEnd", "cat\n", u"catx", u"", u"", 1, false, u"", 0, 1, false, false},
        SearchCase{"CapitalisedEntry", "Cat\nAt\n", u"cat", u"", u"", 1, false, u"", 0, 1, false, false},
        SearchCase{"ZirconAtLevel2", "cat\n", u"ocat", u"cat", u"at", 2, true, u"cat", 1, 3, true, false},
        SearchCase{"ZirconAndBonus", "at\n", u"at", u"at", u"at", 1, true, u"at", 0, 2, true, true},
        SearchCase{"BonusOnly", "go\n", u"ego", u"ego", u"go", 2, true, u"go", 1, 2, false, true},
        SearchCase{"CyrillicWithYo", "ёж\n", u"ёж", u"", u"", 1, true, u"ёж", 0, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameRulesTest, SearchSetsFlagsButClearsNone)
{
    loadWords("cat\n");
    logic.columnStrings[0] = u"dog";
    auto hit = makeCube(u"G");
    logic.wordFound = logic.levelUp = logic.bonusFound = true;
    std::u16string word;
    EXPECT_FALSE(logic.findCombination(*hit, word));
    EXPECT_TRUE(logic.wordFound);
    EXPECT_TRUE(logic.levelUp);
    EXPECT_TRUE(logic.bonusFound);
}

TEST_F(GameRulesTest, OnlyAHitOnADockedCubeSearches)
{
    loadWords("at\n");
    logic.columnStrings[2] = u"at";
    logic.currentColumn = 4;
    // A cube by another name and the roof start no search.
    auto renamed = makeCube(u"T");
    renamed->setColumnIndex(2);
    renamed->name = "KRModel_FlyingCube";
    std::u16string word;
    for (KRMaterialObject* hit : {static_cast<KRMaterialObject*>(renamed.get()), roof.get()}) {
        EXPECT_FALSE(logic.findCombination(*hit, word)) << hit->name;
        EXPECT_FALSE(logic.wordFound);
        EXPECT_EQ(logic.currentColumn, 4);
    }
}

TEST_F(GameRulesTest, LongestStringOverAllColumns)
{
    EXPECT_EQ(logic.findTheMostLongString(), 0);
    logic.columnStrings = {{0, u"abc"}, {1, u""}, {4, u"abcdefg"}};
    EXPECT_EQ(logic.findTheMostLongString(), 7);
}

struct ScoreCase {
    const char* name;
    std::int32_t wordLength;
    std::int32_t speed;
    std::int32_t columns;
    std::int32_t scoreBefore;
    bool bonus;
    std::u16string bonusWord;
    std::int32_t increase;
    std::int32_t score;
};
void PrintTo(const ScoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScoringTest : public GameRulesTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoringTest, RemovalAddsPointsThenMultipliesForABonus)
{
    const ScoreCase& c = GetParam();
    logic.wordFound = true;
    logic.wordLength = c.wordLength;
    logic.speed = c.speed;
    logic.columns = c.columns;
    logic.score = c.scoreBefore;
    logic.bonusFound = c.bonus;
    logic.bonusWord = c.bonusWord;
    std::int32_t reported = -1;
    logic.deleteCubes(objects, reported);
    EXPECT_EQ(logic.getIncrese(), c.increase);
    EXPECT_EQ(logic.getScore(), c.score);
    EXPECT_EQ(reported, c.score);
    EXPECT_FALSE(logic.wordFound);
    EXPECT_FALSE(logic.bonusFound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoringTest,
    ::testing::Values(ScoreCase{"ThreeLetters", 3, 5, 5, 0, false, u"", 900, 900},
                      ScoreCase{"FastNarrow", 2, 9, 1, 0, false, u"", 720, 720},
                      ScoreCase{"BonusDoubles", 2, 5, 5, 100, true, u"at", 400, 1000},
                      ScoreCase{"SlowWide", 4, 1, 9, 50, false, u"", 320, 370},
                      ScoreCase{"BonusWordKeptButNotFound", 2, 5, 5, 100, false, u"at", 400, 500},
                      // A bonus left pending by a level change multiplies by
                      // the bonus word's length, not the removed word's.
                      ScoreCase{"PendingBonusOfAnotherLength", 3, 5, 5, 100, true, u"at", 900, 2000},
                      ScoreCase{"SumSaturates", 2, 5, 5, int32Max - 10, false, u"", 400, int32Max},
                      ScoreCase{"BonusProductSaturates", 4, 5, 5, int32Max / 3, true, u"tree", 1600, int32Max},
                      ScoreCase{"HugeWordSaturates", 50000, 9, 1, 7, false, u"", int32Max, int32Max}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameRulesTest, RemovalWithoutAWordOnlyReportsTheScore)
{
    fillColumn(0.0f, u"AB");
    logic.score = 42;
    logic.increase = 9;
    logic.wordFound = false;
    logic.bonusFound = true;
    const KRObjectList before = objects;
    std::int32_t reported = -1;
    logic.deleteCubes(objects, reported);
    EXPECT_EQ(reported, 42);
    EXPECT_EQ(logic.getScore(), 42);
    EXPECT_EQ(logic.getIncrese(), 9);
    EXPECT_TRUE(logic.bonusFound);
    EXPECT_EQ(objects, before);
    EXPECT_EQ(logic.columnStrings[2], u"ab");
}

TEST(SaturatedAdd, HoldsToThe32BitRange)
{
    struct Case {
        std::int32_t a;
        std::int64_t b;
        std::int32_t sum;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{int32Max, 1, int32Max}, Case{int32Max - 1, 1, int32Max},
                          Case{int32Min, -1, int32Min}, Case{5, -8, -3}, Case{0, std::int64_t(1) << 40, int32Max}}) {
        EXPECT_EQ(krSaturatedAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

struct RoofCase {
    const char* name;
    std::int32_t columns;
    float x;
    std::u16string letter;
    std::int32_t column;
    float centre;
    std::u16string stored;
};
void PrintTo(const RoofCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoofDockingTest : public GameRulesTest, public ::testing::WithParamInterface<RoofCase> {};

TEST_P(RoofDockingTest, GoesToTheCellUnderTheRisingLetter)
{
    const RoofCase& c = GetParam();
    logic.columns = c.columns;
    moveFlyingTo(c.x, -2.5f);
    auto cube = makeCube(c.letter);
    objects.push_back(cube);
    logic.positionCube(*roof, objects, *cube, *flying);

    EXPECT_EQ(cube->getColumnIndex(), c.column);
    EXPECT_EQ(cube->getRowIndex(), 0);
    const glm::vec3 at = cube->getTransform()->getTranslationVector();
    EXPECT_FLOAT_EQ(at.x, c.centre);
    EXPECT_FLOAT_EQ(at.y, 6.9f);
    EXPECT_FLOAT_EQ(at.z, -2.5f);
    // The model matrix and the picking box moved there too.
    const glm::mat4 model = cube->getTransform()->getMatrix();
    EXPECT_FLOAT_EQ(model[3].x, c.centre);
    EXPECT_FLOAT_EQ(model[3].y, 6.9f);
    EXPECT_NEAR((cube->aabb->minX + cube->aabb->maxX) / 2.0f, c.centre, 1e-4f);
    EXPECT_NEAR((cube->aabb->minY + cube->aabb->maxY) / 2.0f, 6.9f, 1e-4f);
    EXPECT_EQ(logic.columnStrings, (std::map<std::int32_t, std::u16string>{{c.column, c.stored}}));
    EXPECT_TRUE(cube->isFreeTop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoofDockingTest,
    ::testing::Values(RoofCase{"FiveMiddle", 5, 0.0f, u"Q", 2, 0.0f, u"q"},
                      RoofCase{"FiveLeft", 5, -3.0f, u"Ё", 0, -3.0f, u"ё"},
                      RoofCase{"FiveRight", 5, 3.7f, u"Ä", 4, 3.0f, u"ä"},
                      RoofCase{"FiveRightEdgeClamped", 5, 3.75f, u"Ж", 4, 3.0f, u"ж"},
                      RoofCase{"FourMiddle", 4, 0.0f, u"ß", 2, 0.75f, u"ß"},
                      RoofCase{"NineLeftCell", 9, -5.9f, u"B", 0, -6.0f, u"b"},
                      RoofCase{"OneColumn", 1, 0.5f, u"A", 0, 0.0f, u"a"},
                      // Just left of the edge between cells 1 and 2: single
                      // precision would round the letter into cell 2.
                      RoofCase{"ThreeJustLeftOfAnEdge", 3, std::nextafter(0.75f, 0.0f), u"C", 1, 0.0f, u"c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameRulesTest, DockingUnderACubeGoesOneRowLower)
{
    const auto column = fillColumn(-1.5f, u"ABCD");
    ASSERT_EQ(column[3]->getColumnIndex(), 1);
    ASSERT_EQ(column[3]->getRowIndex(), 3);
    const glm::vec3 above = column[3]->getTransform()->getTranslationVector();
    // From the side: the rising letter stands elsewhere.
    moveFlyingTo(1.4f, -9.0f);
    auto cube = dock(*column[3], u"E");
    EXPECT_EQ(cube->getColumnIndex(), 1);
    EXPECT_EQ(cube->getRowIndex(), 4);
    const glm::vec3 at = cube->getTransform()->getTranslationVector();
    EXPECT_FLOAT_EQ(at.x, above.x);
    EXPECT_FLOAT_EQ(at.z, above.z);
    EXPECT_FLOAT_EQ(at.y, above.y - 1.03f);
    EXPECT_EQ(logic.columnStrings[1], u"abcde");
    expectInvariant();
}

TEST_F(GameRulesTest, RoofDockingThroughAFilledColumnGoesUnderItsLowestCube)
{
    const auto column = fillColumn(1.5f, u"XYZ");
    moveFlyingTo(1.6f, -4.0f);
    auto cube = dock(*roof, u"W");
    EXPECT_EQ(cube->getColumnIndex(), 3);
    EXPECT_EQ(cube->getRowIndex(), 3);
    const glm::vec3 lowest = column[2]->getTransform()->getTranslationVector();
    const glm::vec3 at = cube->getTransform()->getTranslationVector();
    EXPECT_FLOAT_EQ(at.x, lowest.x);
    EXPECT_FLOAT_EQ(at.z, lowest.z);
    EXPECT_FLOAT_EQ(at.y, lowest.y - 1.03f);
    EXPECT_EQ(logic.columnStrings[3], u"xyzw");
    // The cube it went under is no longer free on top: only the new one is.
    EXPECT_FALSE(column[2]->isFreeTop);
    EXPECT_TRUE(cube->isFreeTop);
    expectInvariant();
}

TEST_F(GameRulesTest, RemovingAWordInTheMiddleRowsFreesTheCubeAbove)
{
    loadWords("cat\n");
    // A neighbour as tall as the word's rows: only the word's column changes.
    const auto left = fillColumn(-3.0f, u"QRPS");
    const auto column = fillColumn(0.0f, u"ZOCAT");
    const auto right = fillColumn(3.0f, u"S");
    ASSERT_TRUE(logic.wordFound == false);
    // Re-search column 2 as the scene does after its last docking.
    std::u16string word;
    ASSERT_TRUE(logic.findCombination(*column[4], word));
    ASSERT_EQ(word, u"cat");
    KRObjectList expected = objects;
    std::erase_if(expected, [&](const auto& o) { return o == column[2] || o == column[3] || o == column[4]; });

    std::int32_t reported = 0;
    logic.deleteCubes(objects, reported);
    EXPECT_EQ(objects, expected);
    EXPECT_EQ(logic.columnStrings[2], u"zo");
    EXPECT_TRUE(column[1]->isFreeTop);
    EXPECT_FALSE(column[0]->isFreeTop);
    EXPECT_EQ(reported, 900);
    expectInvariant();
}

TEST_F(GameRulesTest, RemovingAWholeColumnEmptiesItsString)
{
    loadWords("dog\n");
    const auto left = fillColumn(-1.5f, u"AB");
    const auto column = fillColumn(0.0f, u"DOG");
    ASSERT_TRUE(logic.wordFound);
    KRObjectList expected = {roof, flying, left[0], left[1]};
    std::int32_t reported = 0;
    logic.deleteCubes(objects, reported);
    EXPECT_EQ(objects, expected);
    EXPECT_EQ(logic.columnStrings[2], u"");
    EXPECT_FALSE(left[0]->isFreeTop);
    EXPECT_TRUE(left[1]->isFreeTop);
    expectInvariant();
    // The next letter of the column docks at the roof again.
    moveFlyingTo(0.0f);
    EXPECT_EQ(dock(*roof, u"E")->getRowIndex(), 0);
    expectInvariant();
}

TEST_F(GameRulesTest, HighlightThenLowlightRestoresEachCubesColour)
{
    loadWords("cat\n");
    const auto other = fillColumn(-1.5f, u"CAT");
    const auto column = fillColumn(0.0f, u"BCAT");
    const glm::vec4 own[] = {{0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 1.0f}, {0.7f, 0.8f, 0.9f, 1.0f},
                             {0.2f, 0.4f, 0.6f, 0.5f}};
    for (std::size_t i = 0; i < column.size(); ++i) {
        column[i]->setColor(own[i]);
        other[i % other.size()]->setColor(own[3]);
    }
    // The lit word of column 2 is rows 1..3.
    logic.currentColumn = 2;
    logic.wordStart = 1;
    logic.highlightCubes(objects);
    EXPECT_EQ(column[0]->currentColor, own[0]);
    for (std::size_t i = 1; i < column.size(); ++i) {
        EXPECT_EQ(column[i]->currentColor, KRGameLogic::highlightColor) << i;
        EXPECT_EQ(column[i]->color, own[i]) << i;
    }
    for (const auto& cube : other) {
        EXPECT_EQ(cube->currentColor, own[3]);
    }
    logic.lowlightCubes(objects);
    for (std::size_t i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i]->currentColor, own[i]) << i;
    }
}

TEST_F(GameRulesTest, NewGameDropsAPendingBonus)
{
    loadWords("at\nto\n");
    logic.bonusWord = u"at";
    logic.zirconWord = u"at";
    // Both words at once: the level rises and the bonus stays pending.
    fillColumn(0.0f, u"AT");
    ASSERT_TRUE(logic.levelUp);
    ASSERT_TRUE(logic.bonusFound);
    // The game is lost before another word; a new game starts.
    logic.reset();
    objects = {roof, flying};
    EXPECT_FALSE(logic.bonusFound);
    fillColumn(0.0f, u"TO");
    ASSERT_TRUE(logic.wordFound);
    std::int32_t reported = 0;
    logic.deleteCubes(objects, reported);
    EXPECT_EQ(reported, 400);
}

TEST_F(GameRulesTest, RandomPlayKeepsColumnsAndCubesInStep)
{
    loadWords("at\nto\nta\ntat\ncat\nact\nzoo\noz\nboat\ntao\n");
    krSeedRandomGenerator(424242);
    std::mt19937& random = krRandomGenerator();
    const std::u16string letters = u"ATOCZB";
    logic.columns = 4;
    logic.zirconWord = u"boat";
    logic.bonusWord = u"oz";
    int removals = 0;
    int roofThroughColumn = 0;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const auto column = std::uniform_int_distribution<std::int32_t>(0, logic.columns - 1)(random);
        const char16_t letter = letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
        const float centre = 0.75f + 1.5f * float(column) - float(logic.columns) * 0.75f;
        moveFlyingTo(centre + std::uniform_real_distribution<float>(-0.7f, 0.7f)(random));
        const auto cubes = cubesOf(column);
        // Mostly under the lowest cube; sometimes the letter slips through the
        // column up to the roof.
        const bool throughToRoof = cubes.empty() || std::uniform_int_distribution<int>(0, 4)(random) == 0;
        roofThroughColumn += !cubes.empty() && throughToRoof;
        KRMaterialObject& hit = throughToRoof ? static_cast<KRMaterialObject&>(*roof) : *cubes.back();
        const auto cube = dock(hit, std::u16string(1, letter));
        ASSERT_EQ(cube->getColumnIndex(), column);
        if (logic.levelUp) {
            logic.levelUp = false;
            logic.restart();
            objects = {roof, flying};
        }
        if (logic.wordFound && (logic.bonusFound || std::uniform_int_distribution<int>(0, 1)(random) == 0)) {
            const std::int32_t before = logic.getScore();
            std::int32_t reported = 0;
            logic.deleteCubes(objects, reported);
            EXPECT_EQ(reported, logic.getScore());
            EXPECT_GE(logic.getScore(), before);
            ++removals;
        }
        if (cube->getRowIndex() >= 14) {
            logic.restart();
            objects = {roof, flying};
        }
        ASSERT_EQ(objects[0], roof);
        ASSERT_EQ(objects[1], flying);
        expectInvariant();
        if (HasFailure()) {
            break;
        }
    }
    // The walk did exercise removals and roof dockings through a column.
    EXPECT_GT(removals, 100);
    EXPECT_GT(roofThroughColumn, 100);
}

TEST(LowerCase, EveryLetterOfTheThreeTables)
{
    // Written out independently of the game's tables, in key order.
    const std::u16string expected[] = {
        u"bcdfghjklmnpqrstvwxzaeiouy",
        u"бвгджзйклмнпрстфхцчшщъьаеиоуыэюяё",
        u"bcdfghjklmnpqrstvwxzßaeiouyäüö",
    };
    KRTestFolder folder;
    KRGameLogic logic;
    for (int language = English; language <= German; ++language) {
        const auto& table = logic.letterTables[language];
        ASSERT_EQ(table.size(), expected[language].size());
        for (const auto& [key, letter] : table) {
            EXPECT_EQ(krToLowerCase(static_cast<char16_t>(letter)), expected[language][key - 1])
                << "language " << language << " key " << key;
        }
    }
    // Lower-case letters, digits and signs stay as they are.
    for (const char16_t same : std::u16string(u"az09-×÷ßäёяѐџ")) {
        EXPECT_EQ(krToLowerCase(same), same) << int(same);
    }
    EXPECT_EQ(krToLowerCase(u'Ѐ'), u'ѐ');
    EXPECT_EQ(krToLowerCase(u'Þ'), u'þ');
}

} // namespace
