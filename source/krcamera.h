#pragma once

#include "krevents.h"
#include "krtransform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <memory>

// Start data of a camera, passed and stored by value.
struct CameraData {
    std::uint32_t width = 0;  // window size in pixels
    std::uint32_t height = 0;
    float fov = std::numeric_limits<float>::quiet_NaN();  // vertical, degrees
    glm::vec3 position{std::numeric_limits<float>::quiet_NaN()};
    // The view direction: the point looked at is position + target.
    glm::vec3 target{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 up{std::numeric_limits<float>::quiet_NaN()};
    float step = 1.0f;  // factor of the wheel move
    // Cursor position last seen by the mouse look and the drag.
    float lastX = std::numeric_limits<float>::quiet_NaN();
    float lastY = std::numeric_limits<float>::quiet_NaN();
};

// The view of the scene: a perspective projection (fov, near 0.1, far 10000)
// and an orthographic one over the window in pixels, both made once by the
// constructor, and a look-at view. Mouse look, drag and wheel move the view;
// every move pushes the inverse view into the camera's transform (so what
// hangs below it follows), raises the transform's change event and then
// onPositionChange.
//
// Matrices are glm's natural form (column vectors, translation in m[3]);
// upload with transpose GL_FALSE (krUniformMatrix4).
class Camera {
public:
    explicit Camera(const CameraData& data);
    virtual ~Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Takes the data, resets heading and elevation and publishes the view to
    // the transform (its change event, not onPositionChange). The projections
    // stay as the constructor made them.
    virtual void initialize(const CameraData& data);
    // Stores the camera-following transform: dimension (1, 1, 1), matrix the
    // inverse view. Raises nothing.
    virtual void setTransform(std::shared_ptr<KRTransform> transform);
    // The view from position towards position + target.
    virtual void lookAt();
    // Mouse look to the cursor position (x, y) in window pixels.
    virtual void lookAround(double x, double y);
    // Drag to the cursor position: up and down by the vertical move, one fixed
    // step sideways per call.
    virtual void moveStraight(double x, double y);
    // Wheel: along the view direction by step * amount * 2.2.
    virtual void moveToDeep(double amount);

    virtual glm::vec3 getPosition() const;
    virtual glm::vec3 getTarget() const;
    virtual glm::mat4 getPerspectiveMatrix() const;
    virtual glm::mat4 getPerspectiveInverseMatrix() const;
    virtual glm::mat4 getOrthographicMatrix() const;
    virtual glm::mat4 getProjectionMatrix() const;
    virtual glm::mat4 getInverseProjectionMatrix() const;
    virtual glm::mat4 getCameraMatrix() const;

    CameraData cameraData;
    float sensitivity = 0.005f;  // radians of turn per pixel of mouse look
    float speed = 0.05f;         // units per pixel (vertical) or per call (sideways) of the drag
    float yaw = -1.5707964f;     // heading, radians
    float pitch = 0.0f;          // elevation, radians
    bool rotating = false;       // right button held (set by the world)
    bool panning = false;        // middle button held (set by the world)
    double time = 0.0;           // frame time in seconds, written by the world

    // Raised by every move after the transform's change event; the wheel
    // passes the new position, the other moves no argument object.
    KREvent<Camera, KRCameraPositionEventArgs> onPositionChange;

private:
    // lookAt, the inverse view into the transform, its change event, then
    // onPositionChange with args.
    void publish(KRCameraPositionEventArgs* args);
    void pushViewToTransform();

    glm::mat4 cameraMatrix_{1.0f};
    glm::mat4 projection_{1.0f};
    glm::mat4 perspective_{1.0f};
    glm::mat4 perspectiveInverse_{1.0f};
    glm::mat4 orthographic_{1.0f};
    std::shared_ptr<KRTransform> transform_;
    KRCameraPositionEventArgs eventArgs_;
};
