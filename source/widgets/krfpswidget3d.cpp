#include "krfpswidget3d.h"

KRFPSWidget3D::KRFPSWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRFPSWidget3D::initialize() {}

void KRFPSWidget3D::draw()
{
    KRWidget3D::draw();
}
