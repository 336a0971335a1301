// The scene's play operations: the rising letter, docking and word removal,
// the game flow and the scoreboard, the settings and the game keys.

#include "krsceneplay.h"

#include "krscene.h"

#include "krrandom.h"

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

// ---- The scene's play operations (stubs until the components land) ----

void KRScene::switchVSync() {}
void KRScene::showAbout() {}
void KRScene::closeAboutDialog() {}
void KRScene::checkSavedGame() {}
void KRScene::closeConfirmNewGameDialog() {}
void KRScene::backToMainMenu() {}
void KRScene::startNewGame() {}
void KRScene::resumeGame() {}
void KRScene::startNewLevel() {}
void KRScene::updateScoreboard() {}
void KRScene::upSpeed() {}
void KRScene::downSpeed() {}
void KRScene::upField() {}
void KRScene::downField() {}
void KRScene::upLang() {}
void KRScene::downLang() {}

void KRScene::handlerKeyPress(KRKeyboardEventArgs*) {}
void KRScene::handlerKeyDown(KRKeyboardEventArgs*) {}

void KRScene::loadSettings() {}
void KRScene::destroy() {}

void KRScene::createFlyingCube() {}

std::shared_ptr<KRCube> KRScene::createCube(char16_t)
{
    return nullptr;
}

void KRScene::handlerOnHit(KRMaterialObject*, KREventArgs*) {}
void KRScene::nextGameIteration() {}
