#include "kraboutwidget3d.h"

KRAboutWidget3D::KRAboutWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRAboutWidget3D::initialize() {}

void KRAboutWidget3D::draw()
{
    KRWidget3D::draw();
}
