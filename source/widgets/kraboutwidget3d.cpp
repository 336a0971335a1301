#include "kraboutwidget3d.h"

#include "krbutton.h"
#include "krlabel.h"
#include "krpanel.h"
#include "krwidgetrecipe.h"

KRAboutWidget3D::KRAboutWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRAboutWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    transformClose = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.4f, 0.0f}, {-0.5f, -0.36f, -1.0f}});
    buttonClose = recipe.button({"KRModel_ButtonCloseAD", krText(7), {2, 1, 1}, {}, 2}, transformClose,
                                recipe.shader(KRScene::shaderText2D), &KRScene::closeAboutDialog);
    transformPanel = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}});
    panel = recipe.panel("KRModel_PanelAD", {15, 10, 1}, transformPanel, KRWidgetRecipe::PanelKind::dialog);
    transformText = recipe.placeDirect(transformPanel, glm::vec3(0.9f), {0.0f, 0.0f, 1.0f}, KRWidgetRecipe::Move::relative);
    labelAbout = recipe.label({"KRModel_TextAboutGame", krText(12), {17, 1, 1}, 15, {}, true}, transformText);
}

void KRAboutWidget3D::draw()
{
    KRWidget3D::draw();
}
