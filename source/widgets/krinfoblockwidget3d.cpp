#include "krinfoblockwidget3d.h"

KRInfoBlockWidget3D::KRInfoBlockWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRInfoBlockWidget3D::initialize() {}

void KRInfoBlockWidget3D::draw()
{
    KRWidget3D::draw();
}
