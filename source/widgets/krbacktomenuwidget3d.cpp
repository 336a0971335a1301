#include "krbacktomenuwidget3d.h"

#include "krbutton.h"
#include "krwidgetrecipe.h"

KRBackToMenuWidget3D::KRBackToMenuWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRBackToMenuWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    transformBack = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.4f, 0.0f}, {-0.5f, -0.36f, -1.0f}});
    buttonBack = recipe.button({"KRModel_Back", krText(7), {2.0f, 1.0f, 1.0f}, {}, 2}, transformBack,
                               recipe.shader(KRScene::shaderText2D), &KRScene::backToMainMenu);
}

void KRBackToMenuWidget3D::draw()
{
    KRWidget3D::draw();
}
