#include "krpanel.h"

#include "krcamera.h"
#include "krcomponentsize.h"

KRPanel::KRPanel(const std::string& objectName, Camera& camera) : KRBoxComponent(objectName)
{
    mcp.cameraMatrix = camera.getCameraMatrix();
}

void KRPanel::setDimension()
{
    krFitDimensionToSize(*this);
}

void KRPanel::draw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    drawBox(camera);
}
