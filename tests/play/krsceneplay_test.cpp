// The whole game in this process: the scene as the program builds it, real
// GL under Xvfb, a fixed random seed, clicks, keys and frames fed through
// the world's handlers.

#include "krplaydriver.h"

#include "kraboutwidget3d.h"
#include "krbacktomenuwidget3d.h"
#include "krconfirmnewgamewidget3d.h"
#include "krcube.h"
#include "krdictionary.h"
#include "kredit.h"
#include "kredit2d.h"
#include "krfpswidget3d.h"
#include "krgamelogic.h"
#include "krinfoblockwidget3d.h"
#include "krswitch.h"
#include "krlabel.h"
#include "krmainmenuwidget3d.h"
#include "krrandom.h"
#include "krrightpanelwidget3d.h"
#include "krscene.h"
#include "krsceneplay.h"
#include "krupperpanelwidget3d.h"
#include "krwindow.h"
#include "krworld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr glm::vec4 green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};

std::int32_t continueButtons(KRScene& scene)
{
    const auto& shown = scene.mainMenu->components;
    return static_cast<std::int32_t>(std::count(shown.begin(), shown.end(), scene.mainMenu->buttonResume));
}

std::int32_t dockedCubes(KRScene& scene)
{
    return static_cast<std::int32_t>(std::count_if(scene.objects.begin(), scene.objects.end(),
                                                   [](const auto& o) { return o->name == "KRModel_Cube"; }));
}

std::u16string roofText(KRScene& scene)
{
    return scene.roof->getLabel();
}

std::u16string text(KRScene& scene, std::int32_t id)
{
    return std::u16string(scene.uiTexts->text(scene.gameLogic->language, id));
}

class Play : public ::testing::TestWithParam<const char*> {
};

INSTANTIATE_TEST_SUITE_P(ShaderFolders, Play, ::testing::Values("3.1", "3.3"));

TEST_P(Play, TheWholeGame)
{
    krSeedRandomGenerator(1234);
    KRPlayDriver game(GetParam());
    KRScene& scene = game.scene();
    KRGameLogic& rules = *scene.gameLogic;
    game.frame();

    // Without a save file the menu has no Continue and the roof welcomes.
    ASSERT_TRUE(scene.mainMenu->onScreen);
    EXPECT_EQ(continueButtons(scene), 0);
    EXPECT_TRUE(roofText(scene) == text(scene, 8));

    // Settings: speed up to 9 (clamped), a field of 6 and back, Russian and back.
    for (int i = 0; i < 5; ++i) {
        game.click(*scene.mainMenu->buttonUpSpeed);
    }
    EXPECT_EQ(scene.mainMenu->editSpeed->getValue(), 9);
    EXPECT_EQ(rules.getSpeed(), 9);
    game.click(*scene.mainMenu->buttonUpField);
    EXPECT_EQ(rules.columns, 6);
    EXPECT_FLOAT_EQ(scene.leftWall->getTransform()->getTranslationVector().x, -5.25f);
    EXPECT_FLOAT_EQ(scene.rightWall->getTransform()->getTranslationVector().x, 5.25f);
    EXPECT_FLOAT_EQ(scene.dangerLine->start.x, -5.25f);
    EXPECT_FLOAT_EQ(scene.dangerLine->end.x, 5.25f);
    game.click(*scene.mainMenu->buttonDownField);
    EXPECT_EQ(rules.columns, 5);
    EXPECT_FLOAT_EQ(scene.leftWall->getTransform()->getTranslationVector().x, -4.5f);
    game.frame();
    game.click(*scene.mainMenu->buttonUpLang);
    EXPECT_EQ(rules.language, Russian);
    EXPECT_TRUE(scene.mainMenu->buttonNew->getLabel() == scene.uiTexts->text(Russian, 1));
    EXPECT_TRUE(roofText(scene) == scene.uiTexts->text(Russian, 8));
    game.frame();
    game.click(*scene.mainMenu->buttonDownLang);
    EXPECT_EQ(rules.language, English);
    EXPECT_TRUE(scene.mainMenu->buttonNew->getLabel() == scene.uiTexts->text(English, 1));
    game.frame();

    // New without a save: the key help, then Ok starts the game.
    game.click(*scene.mainMenu->buttonNew);
    EXPECT_FALSE(scene.mainMenu->onScreen);
    EXPECT_FALSE(scene.confirmNewGameDialog->onScreen);
    ASSERT_TRUE(scene.keyHelp->onScreen);
    game.frame();
    game.click(*scene.keyHelp->buttonOk);
    ASSERT_TRUE(scene.inGame);
    ASSERT_TRUE(scene.flyingCube);
    EXPECT_FALSE(scene.keyHelp->onScreen);
    EXPECT_TRUE(scene.rightPanel->onScreen);
    EXPECT_TRUE(scene.upperPanel->onScreen);
    EXPECT_EQ(continueButtons(scene), 1);
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), KRPlayDriver::record(0, 1, 1));
    const std::u16string zircon = rules.zirconWord;
    const std::u16string bonus = rules.bonusWord;
    ASSERT_EQ(zircon.size(), 2u);
    ASSERT_EQ(bonus.size(), 2u);
    ASSERT_NE(zircon, bonus) << "the seed gives one word for both";
    EXPECT_TRUE(scene.rightPanel->zirconWordValue->getLabel() == zircon);
    EXPECT_TRUE(scene.upperPanel->labelBonusWord->getLabel() == bonus);
    EXPECT_TRUE(roofText(scene) == u"Zircon:  " + zircon + u"  Bonus:  " + bonus);
    EXPECT_EQ(scene.dangerLine->color, green);

    // The first letter docks at the roof of the rightmost column.
    const std::u16string word = krOtherWord(scene);
    game.announce(krUpper(word[0]));
    ASSERT_EQ(game.dropInto(4), KRPlayDriver::Drop::docked);
    EXPECT_EQ(dockedCubes(scene), 1);
    EXPECT_EQ(rules.columnStrings[4].size(), 1u);
    EXPECT_TRUE(scene.flyingCube->getLabel() == std::u16string(1, krUpper(word[0])));

    // A word of two letters in the first column lights; W removes it.
    krSpell(game, word, 0, krUpper(bonus[0]));
    ASSERT_TRUE(rules.wordFound);
    for (const auto& object : scene.objects) {
        if (auto* cube = dynamic_cast<KRCube*>(object.get()); cube != nullptr && object->name == "KRModel_Cube") {
            EXPECT_EQ(cube->currentColor, cube->getColumnIndex() == 0 ? KRGameLogic::highlightColor : cube->color);
        }
    }
    EXPECT_EQ(rules.columnStrings[0], word);
    game.tap(KRScene::keyW);
    const std::int32_t wordPoints = 2 * 2 * (9 + 10 - 5) * 10;
    EXPECT_EQ(rules.getScore(), wordPoints);
    EXPECT_TRUE(scene.rightPanel->scoreValue->getLabel() == u"560");
    EXPECT_TRUE(scene.upperPanel->labelScoreValue->getLabel() == u"560");
    EXPECT_TRUE(roofText(scene) == u"+560");
    EXPECT_EQ(dockedCubes(scene), 1);
    EXPECT_TRUE(rules.columnStrings[0].empty());
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), KRPlayDriver::record(0, 1, 1)) << "a removal saves nothing";
    game.tap(KRScene::keyW);
    EXPECT_EQ(rules.getScore(), wordPoints) << "no lit word, nothing removed";

    // The bonus word goes at once with its message; a new one is drawn.
    krSpell(game, bonus, 1, krUpper(zircon[0]));
    const std::int32_t bonusScore = (wordPoints + wordPoints) * 2;
    EXPECT_EQ(rules.getScore(), bonusScore);
    EXPECT_FALSE(rules.wordFound);
    EXPECT_TRUE(rules.columnStrings[1].empty());
    EXPECT_TRUE(roofText(scene) == u"+560 and 1120x2 for bonus word " + bonus);
    EXPECT_TRUE(scene.rightPanel->scoreValue->getLabel() == u"2240");
    EXPECT_TRUE(scene.rightPanel->bonusWordValue->getLabel() == rules.bonusWord);
    EXPECT_TRUE(scene.upperPanel->labelBonusWord->getLabel() == rules.bonusWord);

    // The zircon word raises the level, makes a new field and saves.
    const char16_t filler = krUpper(krFillerLetter(scene));
    krSpell(game, zircon, 2, filler);
    EXPECT_EQ(rules.getLevel(), 2);
    EXPECT_FALSE(rules.levelUp);
    EXPECT_EQ(rules.zirconWord.size(), 3u);
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), KRPlayDriver::record(bonusScore, 2, 1));
    ASSERT_EQ(scene.objects.size(), 4u) << "roof, walls and the rising letter";
    EXPECT_EQ(scene.objects[3], scene.flyingCube);
    EXPECT_TRUE(roofText(scene) == text(scene, 34));
    EXPECT_TRUE(scene.rightPanel->levelValue->getLabel() == u"2");
    EXPECT_TRUE(scene.upperPanel->labelLevelValue->getLabel() == u"2");
    EXPECT_EQ(scene.dangerLine->color, green);

    // The letter announced before the level up never rises: a new one does,
    // out of the way into the last column.
    game.announce(filler);
    ASSERT_EQ(game.dropInto(4), KRPlayDriver::Drop::docked);

    // Fifteen letters in one column: yellow from six, red from eleven, and
    // the fifteenth ends the game.
    for (int n = 1; n <= 14; ++n) {
        game.announce(filler);
        ASSERT_EQ(game.dropInto(0), KRPlayDriver::Drop::docked) << n;
        const std::size_t height = rules.columnStrings[0].size();
        EXPECT_EQ(scene.dangerLine->color, height <= 5 ? green : height <= 10 ? yellow : red) << height;
    }
    ASSERT_EQ(rules.columnStrings[0].size(), 14u);
    ASSERT_EQ(game.dropInto(0), KRPlayDriver::Drop::gameOver);
    EXPECT_TRUE(rules.gameOver);
    EXPECT_EQ(std::count_if(scene.objects.begin(), scene.objects.end(),
                            [](const auto& o) { return o->name == "KRModel_FlyingCube"; }),
              0);
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), KRPlayDriver::record(bonusScore, 2, 2));
    EXPECT_TRUE(roofText(scene) == text(scene, 10));
    ASSERT_TRUE(scene.backToMenuScreen->onScreen);
    EXPECT_TRUE(scene.inGame);
    game.tap(KRScene::keyW);
    game.frames(3);

    // Back: the menu with Continue, a consolation text, the lost field behind.
    game.click(*scene.backToMenuScreen->buttonBack);
    EXPECT_FALSE(scene.inGame);
    EXPECT_TRUE(scene.mainMenu->onScreen);
    EXPECT_FALSE(scene.rightPanel->onScreen);
    EXPECT_FALSE(scene.upperPanel->onScreen);
    EXPECT_EQ(continueButtons(scene), 1);
    bool consoled = false;
    for (std::int32_t id = 25; id <= 31; ++id) {
        consoled = consoled || roofText(scene) == text(scene, id);
    }
    EXPECT_TRUE(consoled);
    EXPECT_EQ(dockedCubes(scene), 16) << "the lost field stays behind the menu";
    game.frame();

    // Continue: the saved level and score, the lost game counted.
    game.click(*scene.mainMenu->buttonResume);
    ASSERT_TRUE(scene.inGame);
    EXPECT_EQ(rules.getLevel(), 2);
    EXPECT_EQ(rules.getScore(), bonusScore);
    EXPECT_EQ(rules.getAttempts(), 2);
    EXPECT_TRUE(scene.rightPanel->attemptsValue->getLabel() == u"2");
    EXPECT_TRUE(scene.upperPanel->labelAttemptsValue->getLabel() == u"2");
    EXPECT_TRUE(roofText(scene) == text(scene, 21) + u"  " + rules.zirconWord + u"  " + text(scene, 22) + u"  " +
                                       rules.bonusWord);
    EXPECT_EQ(dockedCubes(scene), 0);
    game.frames(3);

    // Closing the window writes the options: speed 9, 5 columns, English.
    game.close();
    EXPECT_EQ(game.fileBytes("savegame/saveOptions.skr"), KRPlayDriver::record(9, 5, 0));
}

// ---- Focused cases ---------------------------------------------------------

int count(const KRObjectList& list, const KRMaterialObject* object)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; }));
}

TEST(PlayFlow, TheMenuNeverHoldsContinueTwice)
{
    KRPlayDriver game;
    KRScene& scene = game.scene();
    game.frame();
    game.click(*scene.mainMenu->buttonNew);
    game.frame();
    game.click(*scene.keyHelp->buttonOk);
    for (int round = 0; round < 4; ++round) {
        EXPECT_EQ(continueButtons(scene), 1) << round;
        scene.backToMainMenu();
        EXPECT_EQ(continueButtons(scene), 1) << round;
        scene.checkSavedGame();
        EXPECT_TRUE(scene.confirmNewGameDialog->onScreen) << "a save exists now";
        scene.startNewGame();
    }
    EXPECT_EQ(continueButtons(scene), 1);
}

TEST(PlayFlow, WithASaveNewAsksFirst)
{
    const std::vector<unsigned char> save = KRPlayDriver::record(4321, 3, 2);
    KRPlayDriver game("3.1", std::array<std::int32_t, 3>{4321, 3, 2});
    KRScene& scene = game.scene();
    game.frame();
    EXPECT_EQ(continueButtons(scene), 1);
    const std::vector<KRMaterialObject*> menu = [&] {
        std::vector<KRMaterialObject*> list;
        for (const auto& c : scene.mainMenu->components) list.push_back(c.get());
        return list;
    }();

    // No: back to the same menu, nothing saved.
    game.click(*scene.mainMenu->buttonNew);
    ASSERT_TRUE(scene.confirmNewGameDialog->onScreen);
    EXPECT_FALSE(scene.keyHelp->onScreen);
    game.frame();
    game.click(*scene.confirmNewGameDialog->buttonNo);
    EXPECT_FALSE(scene.confirmNewGameDialog->onScreen);
    EXPECT_TRUE(scene.mainMenu->onScreen);
    EXPECT_EQ(scene.mainMenu->components.size(), menu.size());
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), save);

    // About changes the roof's message and nothing else.
    game.frame();
    game.click(*scene.mainMenu->buttonAbout);
    EXPECT_TRUE(roofText(scene) == text(scene, 12));
    EXPECT_TRUE(scene.mainMenu->onScreen);
    EXPECT_FALSE(scene.aboutDialog->onScreen);

    // Yes: a new game from nothing, the save overwritten.
    game.frame();
    game.click(*scene.mainMenu->buttonNew);
    game.frame();
    game.click(*scene.confirmNewGameDialog->buttonYes);
    ASSERT_TRUE(scene.inGame);
    EXPECT_EQ(scene.gameLogic->getScore(), 0);
    EXPECT_EQ(scene.gameLogic->getLevel(), 1);
    EXPECT_EQ(scene.gameLogic->getAttempts(), 1);
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), KRPlayDriver::record(0, 1, 1));
    EXPECT_TRUE(scene.rightPanel->scoreValue->getLabel() == u"0");
    EXPECT_EQ(continueButtons(scene), 1);
}

TEST(PlayFlow, ContinueResumesTheSavedGame)
{
    const std::vector<unsigned char> save = KRPlayDriver::record(4321, 3, 2);
    KRPlayDriver game("3.1", std::array<std::int32_t, 3>{4321, 3, 2});
    KRScene& scene = game.scene();
    game.frame();
    game.click(*scene.mainMenu->buttonResume);
    ASSERT_TRUE(scene.inGame);
    ASSERT_TRUE(scene.flyingCube);
    EXPECT_EQ(scene.gameLogic->zirconWord.size(), 4u) << "the word of level 3";
    EXPECT_TRUE(scene.rightPanel->scoreValue->getLabel() == u"4321");
    EXPECT_TRUE(scene.rightPanel->levelValue->getLabel() == u"3");
    EXPECT_TRUE(scene.upperPanel->labelAttemptsValue->getLabel() == u"2");
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), save) << "continuing writes nothing";
    EXPECT_TRUE(scene.keyHelp->onScreen == false);
}

// Save files that no game wrote: a level past the longest words, all bytes
// 0x7f, random bytes. Continue plays, from level 1 when the stored level has
// no zircon word (a negative score from 0, attempts below 1 from 1), and
// closing the window still writes the options.
TEST(PlayFlow, ContinueFromAStrangeSaveFilePlaysAndClosingSavesTheOptions)
{
    std::vector<std::array<std::int32_t, 3>> saves{{500, 16, 2}, {0x7f7f7f7f, 0x7f7f7f7f, 0x7f7f7f7f}};
    std::mt19937 random(2024);
    saves.push_back({static_cast<std::int32_t>(random()), static_cast<std::int32_t>(random()),
                     static_cast<std::int32_t>(random())});
    for (const auto& save : saves) {
        SCOPED_TRACE(::testing::Message() << save[0] << " " << save[1] << " " << save[2]);
        // The shipped lists of every language hold words of 2 to 16 letters.
        const std::int32_t level = save[1] >= 1 && save[1] <= 15 ? save[1] : 1;
        KRPlayDriver game("3.1", save);
        KRScene& scene = game.scene();
        game.frame();
        ASSERT_EQ(continueButtons(scene), 1);
        game.click(*scene.mainMenu->buttonResume);
        ASSERT_TRUE(scene.inGame);
        ASSERT_TRUE(scene.flyingCube);
        EXPECT_EQ(scene.gameLogic->zirconWord.size(), static_cast<std::size_t>(level) + 1);
        EXPECT_EQ(scene.gameLogic->getLevel(), level);
        EXPECT_EQ(scene.gameLogic->getScore(), std::max(save[0], 0));
        EXPECT_EQ(scene.gameLogic->getAttempts(), std::max(save[2], 1));
        EXPECT_TRUE(scene.rightPanel->levelValue->getLabel() == krDecimalText(level));
        game.frames(3);
        game.close();
        EXPECT_EQ(game.fileBytes("savegame/saveOptions.skr"), KRPlayDriver::record(5, 5, 0));
    }
}

// A letter of which no run (one to fifteen of it), alone or followed by a
// first part of the word, is a word: a column of it under the word lights
// only the word.
char16_t fillerFor(KRScene& scene, const std::u16string& word)
{
    for (char16_t c = u'b'; c <= u'z'; ++c) {
        bool spoils = false;
        for (std::size_t n = 1; n <= 15 && !spoils; ++n) {
            for (std::size_t p = 0; p <= word.size() && !spoils; ++p) {
                spoils = krIsWord(scene, std::u16string(n, c) + word.substr(0, p));
            }
        }
        if (!spoils) {
            return c;
        }
    }
    throw std::runtime_error("no filler letter");
}

struct LastRowCase {
    const char* name;
    std::u16string (*word)(KRScene&);
    bool lost;
    std::int32_t level;
    std::int32_t score;
    std::size_t columnLeft;
};
void PrintTo(const LastRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class LastRow : public ::testing::TestWithParam<LastRowCase> {
};

// The bonus word pays 2² × (9 + 10 − 5) × 10 = 560 at speed 9 on 5 columns,
// then doubles the score.
INSTANTIATE_TEST_SUITE_P(
    Words, LastRow,
    ::testing::Values(
        LastRowCase{"Bonus", [](KRScene& s) { return s.gameLogic->bonusWord; }, false, 1, 1120, 13},
        LastRowCase{"Zircon", [](KRScene& s) { return s.gameLogic->zirconWord; }, false, 2, 0, 0},
        LastRowCase{"LitOnly", krOtherWord, true, 1, 0, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// Thirteen fillers in a column, then a two-letter word in rows 13 and 14.
// The game ends only when the fifteenth letter stays on the field: a bonus
// word removes it and a zircon word clears the field for the next level;
// a word that only lights leaves it there.
TEST_P(LastRow, LosesOnlyWhenTheLetterStays)
{
    const LastRowCase& c = GetParam();
    krSeedRandomGenerator(99);
    KRPlayDriver game;
    game.shortRise = true;
    KRScene& scene = game.scene();
    KRGameLogic& rules = *scene.gameLogic;
    for (int i = 0; i < 4; ++i) {
        scene.upSpeed();
    }
    game.frame();
    game.click(*scene.mainMenu->buttonNew);
    game.frame();
    game.click(*scene.keyHelp->buttonOk);
    ASSERT_NE(rules.zirconWord, rules.bonusWord) << "the seed gives one word for both";
    const std::u16string word = c.word(scene);
    ASSERT_EQ(word.size(), 2u);
    const char16_t filler = krUpper(fillerFor(scene, word));
    // The first letter is drawn, not announced: out of the way.
    game.announce(filler);
    ASSERT_EQ(game.dropInto(4), KRPlayDriver::Drop::docked);
    for (int n = 1; n <= 13; ++n) {
        game.announce(n < 13 ? filler : krUpper(word[0]));
        ASSERT_EQ(game.dropInto(1), KRPlayDriver::Drop::docked) << n;
    }
    game.announce(krUpper(word[1]));
    ASSERT_EQ(game.dropInto(1), KRPlayDriver::Drop::docked);
    ASSERT_EQ(rules.columnStrings[1].size(), 14u);
    ASSERT_FALSE(rules.wordFound);
    game.announce(filler);
    const std::weak_ptr<KRFlyingCube> letter = scene.flyingCube;
    const std::weak_ptr<KREdit> roof = scene.roof;

    EXPECT_EQ(game.dropInto(1), c.lost ? KRPlayDriver::Drop::gameOver : KRPlayDriver::Drop::docked);
    EXPECT_EQ(rules.gameOver, c.lost);
    EXPECT_EQ(scene.backToMenuScreen->onScreen, c.lost);
    EXPECT_EQ(roofText(scene) == text(scene, 10), c.lost);
    EXPECT_EQ(rules.getLevel(), c.level);
    EXPECT_EQ(rules.getScore(), c.score);
    EXPECT_EQ(rules.getAttempts(), c.lost ? 2 : 1);
    EXPECT_EQ(game.fileBytes("savegame/save.skr"), KRPlayDriver::record(0, c.level, c.lost ? 2 : 1));
    EXPECT_EQ(rules.columnStrings[1].size(), c.columnLeft);
    EXPECT_EQ(dockedCubes(scene), static_cast<std::int32_t>(c.columnLeft) + (c.level == 1 ? 1 : 0));
    // A new level makes a new letter and roof; a loss drops the letter.
    EXPECT_EQ(letter.expired(), c.lost || c.level > 1);
    EXPECT_EQ(roof.expired(), c.level > 1);
    EXPECT_EQ(count(scene.textObjects, scene.roof.get()), 1);
    EXPECT_EQ(count(scene.objects, scene.flyingCube.get()), c.lost ? 0 : 1);
    if (!c.lost) {
        // The next letter rises and docks; the game goes on.
        ASSERT_TRUE(scene.flyingCube);
        game.announce(filler);
        EXPECT_EQ(game.dropInto(1), KRPlayDriver::Drop::docked);
        EXPECT_FALSE(rules.gameOver);
    }
    game.frames(3);
}

TEST(PlayKeys, HeldKeysFollowPressesAndReleasesOnly)
{
    KRPlayDriver game;
    KRScene& scene = game.scene();
    const struct {
        int key;
        int action;
        bool held;
    } steps[] = {
        {65, 1, true},    {65, 2, true},    {65, 0, false}, {65, 2, false}, {263, 1, true},
        {1023, 1, true},  {1023, 0, false}, {0, 1, true},   {0, 0, false},
    };
    for (const auto& s : steps) {
        game.keyEvent(s.key, s.action);
        EXPECT_EQ(scene.keyStates[s.key], s.held) << s.key << " action " << s.action;
    }
    EXPECT_TRUE(scene.keyStates[263]);
    // Codes outside the table (GLFW's unknown key is -1) change nothing.
    const auto before = scene.keyStates;
    game.keyEvent(-1, 1);
    game.keyEvent(1024, 1);
    game.keyEvent(100000, 0);
    EXPECT_EQ(scene.keyStates, before);
}

TEST(PlayKeys, PanelKeysOnlyInAGameFrameRateAlways)
{
    KRPlayDriver game;
    KRScene& scene = game.scene();
    game.frame();
    game.tap(KRScene::keyR);
    game.tap(KRScene::keyU);
    EXPECT_FALSE(scene.rightPanel->onScreen);
    EXPECT_FALSE(scene.upperPanel->onScreen);
    EXPECT_FALSE(scene.rightPanelShown);
    game.tap(KRScene::keyF);
    EXPECT_TRUE(scene.fpsDisplay->onScreen);
    EXPECT_TRUE(scene.fpsShown);
    game.keyEvent(KRScene::keyF, 2);
    EXPECT_TRUE(scene.fpsDisplay->onScreen) << "a repeat is no press";
    game.tap(KRScene::keyF);
    EXPECT_FALSE(scene.fpsDisplay->onScreen);

    scene.checkSavedGame();
    scene.startNewGame();
    game.tap(KRScene::keyR);
    EXPECT_FALSE(scene.rightPanel->onScreen);
    EXPECT_TRUE(scene.upperPanel->onScreen);
    game.tap(KRScene::keyU);
    EXPECT_FALSE(scene.upperPanel->onScreen);
    game.tap(KRScene::keyR);
    game.tap(KRScene::keyU);
    EXPECT_TRUE(scene.rightPanel->onScreen);
    EXPECT_TRUE(scene.upperPanel->onScreen);
    EXPECT_TRUE(scene.rightPanelShown && scene.upperPanelShown);
    // W with no lit word does nothing.
    game.tap(KRScene::keyW);
    game.tap(KRScene::keyUp);
    EXPECT_EQ(scene.gameLogic->getScore(), 0);
}

TEST(PlayKeys, HomePutsTheCameraBackButNotTheGame)
{
    KRPlayDriver game;
    KRScene& scene = game.scene();
    game.frame();
    scene.checkSavedGame();
    scene.startNewGame();
    const glm::vec3 start = scene.camera->getPosition();
    KRScrollEventArgs wheel;
    wheel.yOffset = 3.0;
    game.world().onScroll(&game.world(), &wheel);
    ASSERT_NE(scene.camera->getPosition(), start);
    game.tap(72);
#ifndef __APPLE__
    EXPECT_NE(scene.camera->getPosition(), start) << "H is Home only on macOS";
#endif
    game.tap(KRScene::keyHome);
    EXPECT_EQ(scene.camera->getPosition(), start);
    EXPECT_TRUE(scene.inGame);
    EXPECT_TRUE(scene.flyingCube);
}

TEST(PlaySettings, ValuesStopAtTheirEnds)
{
    KRPlayDriver game;
    KRScene& scene = game.scene();
    KRGameLogic& rules = *scene.gameLogic;
    auto& menu = *scene.mainMenu;
    auto wall = [&] { return scene.rightWall->getTransform()->getTranslationVector().x; };
    for (int i = 0; i < 12; ++i) scene.upSpeed();
    EXPECT_EQ(menu.editSpeed->getValue(), 9);
    EXPECT_EQ(rules.getSpeed(), 9);
    for (int i = 0; i < 12; ++i) scene.downSpeed();
    EXPECT_EQ(menu.editSpeed->getValue(), 1);
    EXPECT_EQ(rules.getSpeed(), 1);

    const struct {
        int steps;
        std::int32_t columns;
        float wallX;
    } fields[] = {{1, 6, 5.25f}, {3, 9, 7.5f}, {5, 9, 7.5f}, {-8, 1, 1.5f}, {-3, 1, 1.5f}, {4, 5, 4.5f}};
    for (const auto& f : fields) {
        for (int i = 0; i < std::abs(f.steps); ++i) {
            f.steps > 0 ? scene.upField() : scene.downField();
        }
        EXPECT_EQ(rules.columns, f.columns);
        EXPECT_EQ(menu.editField->getValue(), f.columns);
        EXPECT_FLOAT_EQ(wall(), f.wallX) << f.columns;
        EXPECT_FLOAT_EQ(scene.leftWall->getTransform()->getTranslationVector().x, -f.wallX) << f.columns;
        EXPECT_FLOAT_EQ(scene.dangerLine->end.x, f.wallX);
        EXPECT_FLOAT_EQ(scene.dangerLine->start.y, -7.0f);
    }

    const struct {
        int steps;
        Language language;
        const char16_t* shown;
    } languages[] = {{1, Russian, u"ru"}, {1, German, u"de"}, {1, German, u"de"}, {-2, English, u"en"},
                     {-1, English, u"en"}};
    for (const auto& l : languages) {
        for (int i = 0; i < std::abs(l.steps); ++i) {
            l.steps > 0 ? scene.upLang() : scene.downLang();
        }
        EXPECT_EQ(rules.language, l.language);
        EXPECT_EQ(menu.editLang->getValue(), l.language);
        EXPECT_TRUE(menu.buttonAbout->getLabel() == scene.uiTexts->text(l.language, 6)) << l.language;
        EXPECT_TRUE(scene.rightPanel->score->getLabel() == scene.uiTexts->text(l.language, 19)) << l.language;
        EXPECT_TRUE(scene.rightPanel->scoreValue->getLabel() == u" 0 ") << "a literal caption stays";
    }
}

TEST(PlaySettings, ANewGameBuildsTheFieldOfTheSetting)
{
    KRPlayDriver game;
    KRScene& scene = game.scene();
    scene.upField();
    scene.checkSavedGame();
    scene.startNewGame();
    EXPECT_FLOAT_EQ(scene.leftWall->getTransform()->getTranslationVector().x, -5.25f);
    EXPECT_FLOAT_EQ(scene.rightWall->getTransform()->getTranslationVector().x, 5.25f);
    EXPECT_FLOAT_EQ(scene.dangerLine->start.x, -5.25f);
}

TEST(PlaySettings, VSyncTogglesAndClosingSavesUnchangedOptions)
{
    KRPlayDriver game;
    KRScene& scene = game.scene();
    KRWindow window;
    scene.window = &window;
    game.frame();
    game.click(*scene.mainMenu->switchVSync);
    EXPECT_TRUE(window.vsync) << "the first press turns it on";
    game.frame();
    game.click(*scene.mainMenu->switchVSync);
    EXPECT_FALSE(window.vsync);
    EXPECT_TRUE(game.fileBytes("savegame/saveOptions.skr").empty());
    game.close();
    EXPECT_EQ(game.fileBytes("savegame/saveOptions.skr"), KRPlayDriver::record(5, 5, 0));
}

} // namespace
