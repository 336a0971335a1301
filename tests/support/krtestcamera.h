#pragma once

#include "krcamera.h"

// Camera data for a square test window of `size` pixels: fov 45, standing at
// `position`, looking down -z with y up.
inline CameraData krTestCameraData(int size, glm::vec3 position)
{
    CameraData data;
    data.width = size;
    data.height = size;
    data.fov = 45.0f;
    data.position = position;
    data.target = glm::vec3(0.0f, 0.0f, -1.0f);
    data.up = glm::vec3(0.0f, 1.0f, 0.0f);
    return data;
}
