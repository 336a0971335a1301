#pragma once

#include "krobject.h"

// The transform's dimension = the component's width, height and depth times
// the transform's scaling; the relative form of the transform reads it.
inline void krFitDimensionToSize(KRMaterialObject& component)
{
    const glm::vec3 s = component.transform->getScalingVector();
    component.transform->setDimension(glm::vec3(component.width * s.x, component.height * s.y, component.depth * s.z));
}
