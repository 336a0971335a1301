#include "krscene.h"

// The rising letter, docking, game flow, scoreboard, settings and keys.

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
