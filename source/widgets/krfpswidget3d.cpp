#include "krfpswidget3d.h"

#include "krbutton.h"
#include "krwidgetrecipe.h"

KRFPSWidget3D::KRFPSWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRFPSWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    transformFPS = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.4f, 0.0f}, {-0.5f, -0.3f, -1.0f}});
    buttonFPS = recipe.button({"KRModel_ButtonFPS", krLiteral(u"FPS"), {2.0f, 1.0f, 1.0f}, {}, 15}, transformFPS,
                              recipe.shader(KRScene::shaderText2D));
}

void KRFPSWidget3D::draw()
{
    KRWidget3D::draw();
}
