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

// Where a world point lands in a window of `size` pixels seen by `camera`:
// pixels from the bottom-left, not rounded.
inline glm::vec2 krWindowPoint(const Camera& camera, const glm::vec3& world, const glm::vec2& size)
{
    const glm::vec4 clip = camera.getProjectionMatrix() * camera.getCameraMatrix() * glm::vec4(world, 1.0f);
    return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * size;
}
