#include "krbacktomenuwidget3d.h"

KRBackToMenuWidget3D::KRBackToMenuWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRBackToMenuWidget3D::initialize() {}

void KRBackToMenuWidget3D::draw()
{
    KRWidget3D::draw();
}
