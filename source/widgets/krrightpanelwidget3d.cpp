#include "krrightpanelwidget3d.h"

KRRightPanelWidget3D::KRRightPanelWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRRightPanelWidget3D::initialize() {}

void KRRightPanelWidget3D::draw()
{
    KRWidget3D::draw();
}
