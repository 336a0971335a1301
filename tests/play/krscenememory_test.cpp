// Memory stays flat with play: many rounds of the game as the program builds
// it (settings, a new game with a bonus word, a removed word, a level up and
// a loss, a continued game lost again, back to the menu), and afterwards the
// scene holds as much as after the second round. What a round drops (the old
// field, removed cubes, the glyphs of re-laid-out captions) is released as
// soon as nothing uses it.

#include "krcountallocations.h"
#include "krglnames.h"
#include "krplaydriver.h"

#include "krbacktomenuwidget3d.h"
#include "krcaption.h"
#include "krconfirmnewgamewidget3d.h"
#include "krcube.h"
#include "kredit.h"
#include "krgamelogic.h"
#include "krinfoblockwidget3d.h"
#include "krmainmenuwidget3d.h"
#include "krrandom.h"
#include "krscene.h"
#include "krswitch.h"
#include "krtext3d.h"
#include "krwidget3d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// What the scene keeps alive at one moment.
struct Alive {
    long long heapBytes = 0;
    std::size_t sceneTreeNodes = 0;
    std::size_t hudTreeNodes = 0;
    std::size_t screenTreeNodes = 0;
    std::size_t objects = 0;
    std::size_t textObjects = 0;
    std::size_t screenComponents = 0;
    std::size_t glNames = 0;
};

std::ostream& operator<<(std::ostream& out, const Alive& a)
{
    return out << "heap bytes " << a.heapBytes << ", scene tree " << a.sceneTreeNodes << ", hud tree "
               << a.hudTreeNodes << ", screen trees " << a.screenTreeNodes << ", objects " << a.objects
               << ", text objects " << a.textObjects << ", screen components " << a.screenComponents
               << ", GL names " << a.glNames;
}

std::size_t nodesBelow(const KRTransformTree::Node& node)
{
    std::size_t n = 0;
    for (const auto& child : node.children) {
        n += 1 + nodesBelow(*child);
    }
    return n;
}

Alive measure(KRScene& scene, const KRGLNameRecorder& names)
{
    Alive a;
    a.sceneTreeNodes = nodesBelow(*scene.sceneTree->root);
    a.hudTreeNodes = nodesBelow(*scene.hudTree->root);
    for (const auto& screen : scene.widgets) {
        a.screenTreeNodes += nodesBelow(*screen->tree->root);
        a.screenComponents += screen->components.size();
    }
    a.objects = scene.objects.size();
    a.textObjects = scene.textObjects.size();
    a.glNames = names.alive().size();
    // Last, once the figures above have made their temporaries and let them go.
    a.heapBytes = krHeapBytes;
    return a;
}

// Weak references to things that must be released at some later step.
using Lifetimes = std::vector<std::weak_ptr<const void>>;

template <class Glyphs>
void addGlyphs(Lifetimes& out, const Glyphs& glyphs)
{
    for (const auto& [position, glyph] : glyphs) {
        out.push_back(glyph);
        out.push_back(glyph->getTransform());
    }
}

// The glyphs of an object's caption or text, with their transforms.
void addCaption(Lifetimes& out, const KRMaterialObject& object)
{
    if (const auto* caption = dynamic_cast<const KRCaptionComponent*>(&object)) {
        addGlyphs(out, caption->chars3D);
        addGlyphs(out, caption->chars2D);
    }
    if (const auto* edit = dynamic_cast<const KREdit*>(&object)) {
        addGlyphs(out, edit->glyphs);
    }
}

// The object, its transform and its caption.
void addObject(Lifetimes& out, const std::shared_ptr<KRMaterialObject>& object)
{
    out.push_back(object);
    out.push_back(object->getTransform());
    addCaption(out, *object);
}

Lifetimes fieldOf(const KRScene& scene)
{
    Lifetimes out;
    for (const auto& object : scene.objects) {
        addObject(out, object);
    }
    return out;
}

Lifetimes cubesOfColumn(const KRScene& scene, std::int32_t column)
{
    Lifetimes out;
    for (const auto& object : scene.objects) {
        const auto* cube = dynamic_cast<const KRCube*>(object.get());
        if (cube != nullptr && object->name == "KRModel_Cube" && cube->getColumnIndex() == column) {
            addObject(out, object);
        }
    }
    return out;
}

// The captions that a language change lays out again.
Lifetimes captionsFromTheTable(const KRScene& scene)
{
    Lifetimes out;
    for (const auto& object : scene.textObjects) {
        // The switch keeps the caption it was made with.
        const auto* caption = dynamic_cast<const KRCaptionComponent*>(object.get());
        const auto* edit = dynamic_cast<const KREdit*>(object.get());
        const bool fromTable = (caption != nullptr && caption->dictionary != nullptr &&
                                dynamic_cast<const KRSwitch*>(object.get()) == nullptr) ||
                               (edit != nullptr && edit->dictionary != nullptr);
        if (fromTable) {
            addCaption(out, *object);
        }
    }
    return out;
}

std::size_t stillAlive(const Lifetimes& lifetimes)
{
    std::size_t n = 0;
    for (const auto& l : lifetimes) {
        n += l.expired() ? 0 : 1;
    }
    return n;
}

// Transforms in the scene tree that belong to no object of the field (nor to
// its glyphs): what the tree would keep of dropped objects.
std::size_t strayTransforms(const KRScene& scene)
{
    std::set<const KRTransform*> field{scene.rootTransform.get(), scene.cameraTransform.get()};
    for (const auto& object : scene.objects) {
        field.insert(object->getTransform().get());
        if (const auto* caption = dynamic_cast<const KRCaptionComponent*>(object.get())) {
            for (const auto& [position, glyph] : caption->chars3D) {
                field.insert(glyph->getTransform().get());
            }
        }
    }
    std::size_t strays = 0;
    std::vector<const KRTransformTree::Node*> open{scene.sceneTree->root.get()};
    while (!open.empty()) {
        const KRTransformTree::Node* node = open.back();
        open.pop_back();
        strays += field.count(node->value.get()) == 0 ? 1 : 0;
        for (const auto& child : node->children) {
            open.push_back(child.get());
        }
    }
    return strays;
}

class Rounds {
public:
    explicit Rounds(KRPlayDriver& game) : game_(game), scene_(game.scene()), rules_(*scene_.gameLogic) {}

    // Settings in the menu, then a new game and a continued one, each lost.
    void play()
    {
        settings();
        newGame();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        continuedGame();
    }

private:
    void settings()
    {
        const Lifetimes captions = captionsFromTheTable(scene_);
        ASSERT_GT(captions.size(), 100u);
        game_.click(*scene_.mainMenu->buttonUpLang);
        ASSERT_EQ(rules_.language, Russian);
        EXPECT_EQ(stillAlive(captions), 0u) << "glyphs of captions laid out again in another language";
        game_.frame();
        game_.click(*scene_.mainMenu->buttonDownLang);
        ASSERT_EQ(rules_.language, English);
        game_.frame();
        game_.click(*scene_.mainMenu->buttonUpField);
        game_.click(*scene_.mainMenu->buttonDownField);
        ASSERT_EQ(rules_.columns, 5);
        // The frame-rate label is written every T frames at T frames a
        // second while shown: at 5 a second, once in 6 frames.
        game_.tap(KRScene::keyF);
        for (int i = 0; i < 6; ++i) {
            game_.frame(0.2);
        }
        game_.tap(KRScene::keyF);
    }

    void newGame()
    {
        const Lifetimes lostField = fieldOf(scene_);
        game_.click(*scene_.mainMenu->buttonNew);
        game_.frame();
        if (scene_.keyHelp->onScreen) {
            game_.click(*scene_.keyHelp->buttonOk);
        } else {
            game_.click(*scene_.confirmNewGameDialog->buttonYes);
        }
        ASSERT_TRUE(scene_.flyingCube);
        ASSERT_EQ(rules_.getLevel(), 1);
        EXPECT_EQ(stillAlive(lostField), 0u) << "the field before the new game";
        // The panels off and on again.
        for (int key : {KRScene::keyR, KRScene::keyU, KRScene::keyR, KRScene::keyU}) {
            game_.tap(key);
        }

        // The bonus word goes at once.
        const std::u16string zircon = rules_.zirconWord;
        const std::u16string bonus = rules_.bonusWord;
        risingNext(bonus != zircon ? bonus[0] : u'A', spareColumn);
        if (bonus != zircon) {
            krSpell(game_, bonus.substr(0, 1), 0, krUpper(bonus[1]));
            const Lifetimes first = cubesOfColumn(scene_, 0);
            krSpell(game_, bonus.substr(1), 0, filler());
            ASSERT_TRUE(rules_.columnStrings[0].empty()) << "the bonus word was not removed";
            EXPECT_EQ(stillAlive(first), 0u) << "the cubes of the bonus word";
            EXPECT_EQ(strayTransforms(scene_), 0u) << "after the bonus word";
        }

        // A word lit, then removed with W.
        const std::u16string word = krOtherWord(scene_);
        risingNext(word[0], fillerColumn);
        krSpell(game_, word, 1, filler());
        ASSERT_TRUE(rules_.wordFound);
        const Lifetimes lit = cubesOfColumn(scene_, 1);
        game_.tap(KRScene::keyW);
        ASSERT_TRUE(rules_.columnStrings[1].empty());
        EXPECT_EQ(stillAlive(lit), 0u) << "the cubes of the removed word";
        EXPECT_EQ(strayTransforms(scene_), 0u) << "after the word removal";

        // The zircon word: a new level on a new field.
        risingNext(zircon[0], fillerColumn);
        krSpell(game_, zircon.substr(0, 1), 2, krUpper(zircon[1]));
        const Lifetimes levelOne = fieldOf(scene_);
        krSpell(game_, zircon.substr(1), 2, filler());
        ASSERT_EQ(rules_.getLevel(), 2);
        EXPECT_EQ(stillAlive(levelOne), 0u) << "the field of the first level";
        EXPECT_EQ(strayTransforms(scene_), 0u) << "after the level up";

        loseAndGoBack();
    }

    void continuedGame()
    {
        const Lifetimes lostField = fieldOf(scene_);
        game_.click(*scene_.mainMenu->buttonResume);
        ASSERT_TRUE(scene_.flyingCube);
        ASSERT_EQ(rules_.getLevel(), 2);
        EXPECT_EQ(stillAlive(lostField), 0u) << "the lost field behind the menu";
        loseAndGoBack();
    }

    // The letter rising now goes out of the way into the column; `next`
    // rises after it.
    void risingNext(char16_t next, std::int32_t column)
    {
        game_.announce(krUpper(next));
        ASSERT_EQ(game_.dropInto(column), KRPlayDriver::Drop::docked);
    }

    // Fifteen fillers in the first column end the game; Back to the menu.
    void loseAndGoBack()
    {
        risingNext(filler(), spareColumn);
        for (int n = 0; n < 14; ++n) {
            game_.announce(filler());
            ASSERT_EQ(game_.dropInto(0), KRPlayDriver::Drop::docked) << n;
        }
        const std::weak_ptr<KRFlyingCube> letter = scene_.flyingCube;
        game_.announce(filler());
        ASSERT_EQ(game_.dropInto(0), KRPlayDriver::Drop::gameOver);
        EXPECT_TRUE(letter.expired()) << "the letter of the lost game";
        game_.frame();
        game_.click(*scene_.backToMenuScreen->buttonBack);
        ASSERT_TRUE(scene_.mainMenu->onScreen);
        game_.frame();
    }

    char16_t filler() { return krUpper(krFillerLetter(scene_)); }

    // A letter of any kind goes alone into the spare column, so it spells
    // nothing; fillers go into their own.
    static constexpr std::int32_t spareColumn = 3;
    static constexpr std::int32_t fillerColumn = 4;

    KRPlayDriver& game_;
    KRScene& scene_;
    KRGameLogic& rules_;
};

// Every round plays the same letters and words, so it ends with the same
// objects, and a leak of a round's cube, caption or tree entry adds up over
// the rounds. The bytes in use still wander by a few kilobytes with no object
// more: the allocator may give a block a little larger than asked for when
// a free one fits closely.
constexpr long long heapSlack = 16 * 1024;

TEST(Memory, StaysFlatOverTwentyRounds)
{
    constexpr int rounds = 20;
    std::vector<Alive> after;
    after.reserve(rounds + 1);
    krSeedRandomGenerator(2024);
    KRPlayDriver game("3.3");
    game.shortRise = true;
    KRScene& scene = game.scene();
    for (int i = 0; i < 4; ++i) {
        scene.upSpeed();
    }
    game.frame();
    KRGLNameRecorder names;
    Rounds play(game);
    after.push_back(measure(scene, names));
    for (int round = 1; round <= rounds; ++round) {
        // The same letters and words every round, so every round ends with
        // the same field and texts.
        krSeedRandomGenerator(2024);
        play.play();
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "round " << round;
        after.push_back(measure(scene, names));
    }

    for (int round : {1, 2, rounds}) {
        std::cout << "after round " << round << ": " << after[round] << "\n";
    }
    const Alive& second = after[2];
    for (int round = 3; round <= rounds; ++round) {
        const Alive& a = after[round];
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(a.sceneTreeNodes, second.sceneTreeNodes);
        EXPECT_EQ(a.hudTreeNodes, second.hudTreeNodes);
        EXPECT_EQ(a.screenTreeNodes, second.screenTreeNodes);
        EXPECT_EQ(a.objects, second.objects);
        EXPECT_EQ(a.textObjects, second.textObjects);
        EXPECT_EQ(a.screenComponents, second.screenComponents);
        EXPECT_EQ(a.glNames, second.glNames);
        EXPECT_LE(a.heapBytes, second.heapBytes + heapSlack);
    }
}

} // namespace
