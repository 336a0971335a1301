// The scene's play operations: the rising letter, docking and word removal,
// the game flow and the scoreboard, the settings and the game keys.

#include "krsceneplay.h"

#include "kraboutwidget3d.h"
#include "krbacktomenuwidget3d.h"
#include "krbutton.h"
#include "krconfirmnewgamewidget3d.h"
#include "krcube.h"
#include "krdictionary.h"
#include "kredit.h"
#include "kredit2d.h"
#include "krfpswidget3d.h"
#include "krgamelogic.h"
#include "krglfw.h"
#include "krinfoblockwidget3d.h"
#include "krlabel.h"
#include "krmainmenuwidget3d.h"
#include "krplatform.h"
#include "krrandom.h"
#include "krrightpanelwidget3d.h"
#include "krscene.h"
#include "krupperpanelwidget3d.h"
#include "krwindow.h"

#include <algorithm>
#include <random>

std::u16string krDecimalText(std::int64_t n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

glm::vec4 krDangerLineColor(unsigned tallestColumn)
{
    if (tallestColumn <= 5) {
        return {0.0f, 1.0f, 0.0f, 1.0f};
    }
    if (tallestColumn <= 10) {
        return {1.0f, 1.0f, 0.0f, 1.0f};
    }
    return {1.0f, 0.0f, 0.0f, 1.0f};
}

std::u16string krBonusMessage(std::int32_t increase, std::int32_t scoreAfter, const std::u16string& bonusWord)
{
    const auto length = static_cast<std::int64_t>(bonusWord.size());
    const std::int64_t before = length == 0 ? 0 : scoreAfter / length;
    return u"+" + krDecimalText(increase) + u" and " + krDecimalText(before) + u"x" + krDecimalText(length) +
           u" for bonus word " + bonusWord;
}

std::u16string krZirconBonusMessage(const std::u16string& zircon, const std::u16string& bonus)
{
    return u"Zircon:  " + zircon + u"  Bonus:  " + bonus;
}

std::int32_t krDrawConsolationText()
{
    std::uniform_int_distribution<std::int32_t> draw(krFirstConsolationText, krLastConsolationText);
    return draw(krRandomGenerator());
}


// ---- The scene's play operations -------------------------------------------

namespace {

const std::string flyingCubeName = "KRModel_FlyingCube";
const std::string dockedCubeName = "KRModel_Cube";
const std::string leftWallName = "KRModel_LeftWall";
const std::string rightWallName = "KRModel_RightWall";
constexpr glm::vec4 cubeColor{0.8549f, 0.9568f, 0.9607f, 1.0f};
constexpr glm::vec3 letterStart{0.0f, -10.0f, -3.0f};
// A docked cube left in this row (the 15th from the roof) or lower ends the game.
constexpr std::int32_t gameOverRow = 14;
// Half a column: each step of the field setting moves each wall by this.
constexpr float wallStep = 0.75f;

// Text ids of the message line.
constexpr std::int32_t gameOverText = 10;
constexpr std::int32_t aboutText = 12;
constexpr std::int32_t zirconCaptionText = 21;
constexpr std::int32_t bonusCaptionText = 22;
constexpr std::int32_t levelUpText = 34;

std::u16string oneLetter(std::int32_t code)
{
    return std::u16string(1, static_cast<char16_t>(code));
}

// Enters a letter cube's transform in the scene tree under its parent (the
// root, as it has none), then the transforms of its glyphs under theirs, so
// every move of the cube reaches its letter.
void enterInSceneTree(KRTransformTree& tree, const KRButton& cube)
{
    const std::shared_ptr<KRTransform> transform = cube.getTransform();
    tree.insert(transform->getParent(), transform);
    for (const auto& [position, glyph] : cube.chars3D) {
        const std::shared_ptr<KRTransform> glyphTransform = glyph->getTransform();
        tree.insert(glyphTransform->getParent(), glyphTransform);
    }
}

// The scene's change handler on the cube's transform, the scene light, the
// object list and the scene tree: what every letter of the field gets.
void addLetterToScene(KRScene& scene, const std::shared_ptr<KRCube>& cube)
{
    scene.watchTransform(*cube->getTransform());
    cube->addLight(scene.sceneLight.get());
    scene.objects.push_back(cube);
    enterInSceneTree(*scene.sceneTree, *cube);
}

// The same text into the right panel's button and the upper panel's label.
void showInPanels(KRButton& right, KRLabel& upper, const std::u16string& text)
{
    right.setLabel(text);
    upper.setLabel(text);
}

float wallX(const KREdit& wall)
{
    return wall.getTransform()->getTranslationVector().x;
}

// The Continue button into the main menu, unless it is there already: the
// menu never holds it twice however often a game starts.
void showContinueButton(KRMainMenuWidget3D& menu)
{
    const auto& shown = menu.components;
    if (std::find(shown.begin(), shown.end(), menu.buttonResume) == shown.end()) {
        menu.showComponent(menu.buttonResume);
    }
}

// After a lost game or a closed dialog: the menu, without Continue while no
// game was ever saved.
void showMainMenu(KRScene& scene)
{
    if (scene.gameLogic->noSavedGame) {
        scene.mainMenu->hideComponent(scene.mainMenu->buttonResume.get());
    }
    scene.mainMenu->addToScreen();
}

// Drops the transforms of letters that have left the object list (a removed
// word) from the scene tree, so a long level does not pile them up.
void forgetRemovedLetters(KRScene& scene, const KRObjectList& before)
{
    for (const auto& object : before) {
        if (std::find(scene.objects.begin(), scene.objects.end(), object) == scene.objects.end()) {
            scene.sceneTree->remove(object->getTransform());
        }
    }
}

// A new field: the old one's objects, tree entries and roof dropped, the roof
// and walls made for the current column count.
void newField(KRScene& scene)
{
    // The replaced roof would otherwise stay in textObjects for good, a whole
    // caption kept per game and level.
    if (scene.roof) {
        auto& texts = scene.textObjects;
        texts.erase(std::remove(texts.begin(), texts.end(), scene.roof), texts.end());
    }
    scene.objects.clear();
    scene.sceneTree->clear();
    scene.createArc();
}

void drawNextLetter(KRScene& scene)
{
    showInPanels(*scene.rightPanel->nextValue, *scene.upperPanel->labelNextLetter,
                 oneLetter(scene.gameLogic->makeRandomLetter()));
}

void drawZirconAndBonusWords(KRScene& scene)
{
    std::u16string zircon;
    scene.gameLogic->makeRandomWord(zircon);
    showInPanels(*scene.rightPanel->zirconWordValue, *scene.upperPanel->labelZirconWord, zircon);
    std::u16string bonus;
    scene.gameLogic->makeRandomBonusWord(bonus);
    showInPanels(*scene.rightPanel->bonusWordValue, *scene.upperPanel->labelBonusWord, bonus);
}

// A new game (resume false) or the saved one (resume true).
void beginGame(KRScene& scene, bool resume)
{
    KRGameLogic& rules = *scene.gameLogic;
    scene.inGame = true;
    if (!resume) {
        if (rules.noSavedGame) {
            showContinueButton(*scene.mainMenu);
        }
        scene.keyHelp->removeFromScreen();
    }
    scene.confirmNewGameDialog->removeFromScreen();
    scene.mainMenu->removeFromScreen();
    scene.rightPanel->addToScreen();
    scene.upperPanel->addToScreen();
    scene.rightPanelShown = true;
    scene.upperPanelShown = true;
    rules.gameOver = false;
    if (resume) {
        // The stored level may be one this language has no zircon word for.
        rules.fitLevelToLanguage();
        rules.restart();
    } else {
        rules.reset();
        rules.save();
    }
    rules.setSpeed(scene.mainMenu->editSpeed->getValue());
    newField(scene);
    scene.dangerLine->color = krDangerLineColor(0);
    drawNextLetter(scene);
    scene.createFlyingCube();
    drawZirconAndBonusWords(scene);
    scene.updateScoreboard();
    const std::u16string zircon = scene.rightPanel->zirconWordValue->getLabel();
    const std::u16string bonus = scene.rightPanel->bonusWordValue->getLabel();
    if (resume) {
        const KRDictionary& texts = *scene.uiTexts;
        scene.roof->setTicker(std::u16string(texts.text(rules.language, zirconCaptionText)) + u"  " + zircon + u"  " +
                              std::u16string(texts.text(rules.language, bonusCaptionText)) + u"  " + bonus);
    } else {
        scene.roof->setTicker(krZirconBonusMessage(zircon, bonus));
    }
}

// W or the up arrow: the lit word leaves the field for its points.
void removeLitWord(KRScene& scene)
{
    KRGameLogic& rules = *scene.gameLogic;
    if (!scene.flyingCube || !rules.wordFound || rules.gameOver) {
        return;
    }
    const KRObjectList before = scene.objects;
    std::int32_t score = 0;
    rules.deleteCubes(scene.objects, score);
    forgetRemovedLetters(scene, before);
    showInPanels(*scene.rightPanel->scoreValue, *scene.upperPanel->labelScoreValue, krDecimalText(score));
    scene.tickerTimer = 0.0;
    scene.roof->setTicker(u"+" + krDecimalText(rules.getIncrese()));
}

// The column-field arrows: one column more (step 1) or less (step -1).
void stepField(KRScene& scene, std::int32_t step)
{
    KREdit2D& field = *scene.mainMenu->editField;
    field.setValue(field.getValue() + step);
    scene.gameLogic->columns = field.value;
    const float left = wallX(*scene.leftWall);
    if (step > 0 ? left > -7.0f : left < -1.5f) {
        const float move = wallStep * static_cast<float>(step);
        scene.leftWall->getTransform()->setRelativeTranslation(-move, 0.0f, 0.0f);
        scene.leftWall->updateAABBbox();
        scene.rightWall->getTransform()->setRelativeTranslation(move, 0.0f, 0.0f);
        scene.rightWall->updateAABBbox();
        scene.placeDangerLine();
    }
}

// The language arrows: the next (step 1) or previous (step -1) language, and
// every caption read from the text table again in it. The switch and the
// literal captions stay as they were made.
void stepLanguage(KRScene& scene, std::int32_t step)
{
    KRGameLogic& rules = *scene.gameLogic;
    KREdit2D& field = *scene.mainMenu->editLang;
    if (step > 0) {
        field.nextEnum();
    } else {
        field.prevEnum();
    }
    if (step > 0 ? rules.language == German : rules.language == English) {
        return;
    }
    rules.language = static_cast<Language>(rules.language + step);
    // A copy: nothing an update does may disturb the walk.
    const KRObjectList texts = scene.textObjects;
    for (const auto& object : texts) {
        if (auto* button = dynamic_cast<KRButton*>(object.get()); button != nullptr && button->dictionary != nullptr) {
            button->updateText(rules.language);
        } else if (auto* edit = dynamic_cast<KREdit*>(object.get()); edit != nullptr && edit->dictionary != nullptr) {
            edit->updateText(rules.language);
        } else if (auto* label = dynamic_cast<KRLabel*>(object.get());
                   label != nullptr && label->dictionary != nullptr) {
            label->updateText(rules.language);
        }
    }
}

// F, R and U: the screen off when its flag says shown, else on.
void toggleScreen(KRWidget3D& screen, bool& shown)
{
    shown = !shown;
    if (shown) {
        screen.addToScreen();
    } else {
        screen.removeFromScreen();
    }
}

} // namespace

// ---- Rising letter, docking, word removal ----

void KRScene::createFlyingCube()
{
    const std::shared_ptr<KRTransform> t = createTransform();
    t->setScaling(1.0f, 1.0f, 1.0f);
    t->setTranslation(letterStart.x, letterStart.y, letterStart.z);
    const std::u16string letter = oneLetter(gameLogic->makeRandomLetter());
    flyingCube = std::make_shared<KRFlyingCube>(flyingCubeName, letter, *font3D, sceneLight.get(), *camera);
    flyingCube->setSize(1.0f, 1.0f, 1.0f);
    flyingCube->setFontSize(15.0f);
    flyingCube->setPadding(5);
    flyingCube->setColor(cubeColor);
    flyingCube->movement->speed =
        static_cast<float>(mainMenu->editSpeed->getValue()) * 0.015f * frameFactor;
    flyingCube->setTransform(t);
    flyingCube->shader = shaders[shaderLight].get();
    flyingCube->setTextShader(shaders[shaderLine].get());
    flyingCube->initLabel();
    flyingCube->onHit += [this](KRMaterialObject* hitObject, KREventArgs* args) { handlerOnHit(hitObject, args); };
    addLetterToScene(*this, flyingCube);
}

std::shared_ptr<KRCube> KRScene::createCube(char16_t letter)
{
    const std::shared_ptr<KRTransform> t = createTransform();
    t->setScaling(1.0f, 1.0f, 1.0f);
    t->setTranslation(0.0f, 0.0f, 0.0f);
    auto cube = std::make_shared<KRCube>(dockedCubeName, std::u16string(1, letter), *font3D, sceneLight.get(), *camera);
    cube->setSize(1.0f, 1.0f, 1.0f);
    cube->setFontSize(20.0f);
    cube->setTransform(t);
    cube->setColor(cubeColor);
    cube->shader = shaders[shaderLight].get();
    cube->setTextShader(shaders[shaderLine].get());
    cube->initLabel();
    addLetterToScene(*this, cube);
    cubeCreated = true;
    return cube;
}

void KRScene::handlerOnHit(KRMaterialObject* hitObject, KREventArgs*)
{
    if (hitObject == nullptr || !flyingCube) {
        return;
    }
    if (hitObject->name == leftWallName || hitObject->name == rightWallName) {
        return;
    }
    if (hitObject->name == dockedCubeName) {
        auto* below = dynamic_cast<KRCube*>(hitObject);
        if (below == nullptr || !below->isFreeTop) {
            return;
        }
        below->isFreeTop = false;
    }
    // Held here: a level change below replaces flyingCube and clears the
    // object list, and the letter is still read after it.
    const std::shared_ptr<KRFlyingCube> letter = flyingCube;
    const std::u16string label = letter->getLabel();
    const std::shared_ptr<KRCube> newCube = createCube(label.empty() ? u' ' : label.front());
    gameLogic->positionCube(*hitObject, objects, *newCube, *letter);

    std::u16string word;
    if (gameLogic->wordFound) {
        gameLogic->wordFound = false;
        gameLogic->lowlightCubes(objects);
    }
    if (gameLogic->findCombination(*hitObject, word)) {
        gameLogic->highlightCubes(objects);
        if (gameLogic->levelUp) {
            startNewLevel();
        }
        if (gameLogic->bonusFound) {
            const KRObjectList before = objects;
            std::int32_t score = 0;
            gameLogic->deleteCubes(objects, score);
            forgetRemovedLetters(*this, before);
            updateScoreboard();
            roof->setTicker(krBonusMessage(gameLogic->getIncrese(), gameLogic->getScore(), gameLogic->getBonusWord()));
            std::u16string bonus;
            gameLogic->makeRandomBonusWord(bonus);
            showInPanels(*rightPanel->bonusWordValue, *upperPanel->labelBonusWord, bonus);
        }
    }
    dangerLine->color = krDangerLineColor(gameLogic->findTheMostLongString());

    // Lost only when the new letter is still on the field in the last row:
    // a new level or the bonus word may have taken it away.
    const bool onField = std::find(objects.begin(), objects.end(), newCube) != objects.end();
    if (onField && newCube->getRowIndex() >= gameOverRow) {
        const auto rising = std::find_if(objects.begin(), objects.end(),
                                         [](const auto& object) { return object->name == flyingCubeName; });
        if (rising != objects.end()) {
            objects.erase(rising);
        }
        flyingCube.reset();
        gameLogic->gameOver = true;
        gameLogic->setAttempts(krSaturatedAdd(gameLogic->getAttempts(), 1));
        roof->setTicker(gameOverText);
        backToMenuScreen->addToScreen();
        return;
    }
    nextGameIteration();
}

void KRScene::nextGameIteration()
{
    if (!flyingCube) {
        return;
    }
    const std::shared_ptr<KRTransform> t = flyingCube->getTransform();
    t->changeTranslation(letterStart.x, letterStart.y, letterStart.z);
    flyingCube->setLabel(rightPanel->nextValue->getLabel());
    sceneTree->remove(t);
    enterInSceneTree(*sceneTree, *flyingCube);
    drawNextLetter(*this);
}

// ---- Game flow and scoreboard ----

void KRScene::checkSavedGame()
{
    mainMenu->removeFromScreen();
    if (gameLogic->checkSaved()) {
        confirmNewGameDialog->addToScreen();
    } else {
        keyHelp->addToScreen();
    }
}

void KRScene::startNewGame()
{
    beginGame(*this, false);
}

void KRScene::resumeGame()
{
    beginGame(*this, true);
}

void KRScene::startNewLevel()
{
    gameLogic->restart();
    newField(*this);
    drawNextLetter(*this);
    createFlyingCube();
    drawZirconAndBonusWords(*this);
    nextGameIteration();
    roof->setTicker(levelUpText);
    gameLogic->levelUp = false;
    gameLogic->save();
    updateScoreboard();
}

void KRScene::backToMainMenu()
{
    inGame = false;
    rightPanel->removeFromScreen();
    backToMenuScreen->removeFromScreen();
    upperPanel->removeFromScreen();
    rightPanelShown = false;
    upperPanelShown = false;
    showMainMenu(*this);
    roof->setTicker(krDrawConsolationText());
}

void KRScene::showAbout()
{
    roof->setTicker(aboutText);
}

void KRScene::closeConfirmNewGameDialog()
{
    confirmNewGameDialog->removeFromScreen();
    showMainMenu(*this);
}

void KRScene::closeAboutDialog()
{
    aboutDialog->removeFromScreen();
    showMainMenu(*this);
}

void KRScene::updateScoreboard()
{
    tickerTimer = 0.0;
    rightPanel->scoreValue->setLabel(krDecimalText(gameLogic->getScore()));
    rightPanel->levelValue->setLabel(krDecimalText(gameLogic->getLevel()));
    rightPanel->attemptsValue->setLabel(krDecimalText(gameLogic->getAttempts()));
    upperPanel->labelScoreValue->setLabel(krDecimalText(gameLogic->getScore()));
    upperPanel->labelLevelValue->setLabel(krDecimalText(gameLogic->getLevel()));
    upperPanel->labelAttemptsValue->setLabel(krDecimalText(gameLogic->getAttempts()));
}

// ---- Settings and keys ----

void KRScene::upSpeed()
{
    KREdit2D& field = *mainMenu->editSpeed;
    field.setValue(field.getValue() + 1);
    gameLogic->setSpeed(field.getValue());
}

void KRScene::downSpeed()
{
    KREdit2D& field = *mainMenu->editSpeed;
    field.setValue(field.getValue() - 1);
    gameLogic->setSpeed(field.getValue());
}

void KRScene::upField()
{
    stepField(*this, 1);
}

void KRScene::downField()
{
    stepField(*this, -1);
}

void KRScene::upLang()
{
    stepLanguage(*this, 1);
}

void KRScene::downLang()
{
    stepLanguage(*this, -1);
}

void KRScene::switchVSync()
{
    if (window == nullptr) {
        return;
    }
    window->vsync = !window->vsync;
    glfwSwapInterval(window->vsync ? 1 : 0);
}

void KRScene::loadSettings()
{
    mainMenu->editSpeed->setValue(gameLogic->getSpeed());
    mainMenu->editField->setValue(gameLogic->columns);
    leftWall->getTransform()->changeTranslation(leftWallX(gameLogic->columns, gameLogic->cellWidth), -1.0f, -3.0f);
    leftWall->updateAABBbox();
    rightWall->getTransform()->changeTranslation(rightWallX(gameLogic->columns, gameLogic->cellWidth), -1.0f, -3.0f);
    rightWall->updateAABBbox();
    placeDangerLine();
}

void KRScene::destroy()
{
    gameLogic->saveOptions();
}

void KRScene::handlerKeyPress(KRKeyboardEventArgs* args)
{
    if (args == nullptr || args->key < 0 || args->key >= keyCount) {
        return;
    }
    if (args->action == GLFW_PRESS) {
        keyStates[static_cast<std::size_t>(args->key)] = true;
    } else if (args->action == GLFW_RELEASE) {
        keyStates[static_cast<std::size_t>(args->key)] = false;
    }
}

void KRScene::handlerKeyDown(KRKeyboardEventArgs* args)
{
    if (args == nullptr) {
        return;
    }
    const int key = args->key;
    if (key == keyW || key == keyUp) {
        removeLitWord(*this);
    } else if (key == keyF) {
        toggleScreen(*fpsDisplay, fpsShown);
    } else if (key == keyR) {
        if (inGame) {
            toggleScreen(*rightPanel, rightPanelShown);
        }
    } else if (key == keyU) {
        if (inGame) {
            toggleScreen(*upperPanel, upperPanelShown);
        }
    } else if (krIsCameraHomeKey(key)) {
        camera->initialize(cameraData);
    }
}
