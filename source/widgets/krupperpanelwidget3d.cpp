#include "krupperpanelwidget3d.h"

KRUpperPanelWidget3D::KRUpperPanelWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRUpperPanelWidget3D::initialize() {}

void KRUpperPanelWidget3D::draw()
{
    KRWidget3D::draw();
}
