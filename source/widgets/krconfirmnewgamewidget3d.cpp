#include "krconfirmnewgamewidget3d.h"

KRConfirmNewGameWidget3D::KRConfirmNewGameWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRConfirmNewGameWidget3D::initialize() {}

void KRConfirmNewGameWidget3D::draw()
{
    KRWidget3D::draw();
}
