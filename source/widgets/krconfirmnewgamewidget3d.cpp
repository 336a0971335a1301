#include "krconfirmnewgamewidget3d.h"

#include "krbutton.h"
#include "krlabel.h"
#include "krpanel.h"
#include "krwidgetrecipe.h"

KRConfirmNewGameWidget3D::KRConfirmNewGameWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRConfirmNewGameWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    KRShader* text2D = recipe.shader(KRScene::shaderText2D);
    // The component names begin with the screen's name.
    transformYes = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.6f, 0.0f}, {-0.35f, 0.0f, -1.0f}});
    buttonYes = recipe.button({name + "_KRModel_ButtonYes", krText(14), {2, 1, 1}, 15, 20}, transformYes, text2D,
                              &KRScene::startNewGame);
    transformPanel = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}});
    panel = recipe.panel(name + "_KRModel_Panel", {10, 1, 1}, transformPanel, KRWidgetRecipe::PanelKind::dialog);
    transformText = recipe.placeDirect(transformPanel, glm::vec3(0.9f), {0.0f, 0.0f, 1.0f}, KRWidgetRecipe::Move::relative);
    labelConfirm = recipe.label({name + "_KRModel_TextConfirmNewGame", krText(16), {10, 1, 1}, 15, 5}, transformText);
    transformNo = recipe.placeOnCamera({krScreenScaling, {0.0f, -0.6f, 0.0f}, {0.35f, 0.0f, -1.0f}});
    buttonNo = recipe.button({name + "_KRModel_ButtonNo", krText(15), {2, 1, 1}, 15, 20}, transformNo, text2D,
                             &KRScene::closeConfirmNewGameDialog);
}

void KRConfirmNewGameWidget3D::draw()
{
    KRWidget3D::draw();
}
