#include "krmainmenuwidget3d.h"

KRMainMenuWidget3D::KRMainMenuWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRMainMenuWidget3D::initialize() {}

void KRMainMenuWidget3D::draw()
{
    KRWidget3D::draw();
}
