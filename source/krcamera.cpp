/*
 * Builds the camera's projections once from the window size and field of view, and keeps a look-at
 * view that mouse look, drag and wheel change. Each move edits cameraData, and publish then
 * recomputes the view, writes its inverse into the attached transform, raises that transform's
 * change event and last raises onPositionChange. lastX and lastY carry the previous cursor
 * position from one call to the next, so each look or drag is measured from them.
 */
#include "krcamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr float kNear = 0.1f;
constexpr float kFar = 10000.0f;
constexpr float kPitchBound = 1.5184364f;  // 87 degrees

// The inverse of glFrustum's matrix, written out from the same six values.
glm::mat4 frustumInverse(float left, float right, float bottom, float top, float near, float far)
{
    // Indices are glm's [column][row], so m[3][2] = -1 sits in row 2 of the last column. Only the
    // seven non-zero entries of the inverse are set; the rest stay 0 from the constructor.
    glm::mat4 m(0.0f);
    m[0][0] = (right - left) / (2.0f * near);
    m[3][0] = (right + left) / (2.0f * near);
    m[1][1] = (top - bottom) / (2.0f * near);
    m[3][1] = (top + bottom) / (2.0f * near);
    m[3][2] = -1.0f;
    m[2][3] = -(far - near) / (2.0f * far * near);
    m[3][3] = (far + near) / (2.0f * far * near);
    return m;
}

}  // namespace

Camera::Camera(const CameraData& data) : cameraData(data)
{
    // A zero size would make the projections infinite: it counts as 1.
    const float width = static_cast<float>(data.width == 0 ? 1 : data.width);
    const float height = static_cast<float>(data.height == 0 ? 1 : data.height);
    const float aspect = width / height;
    // top is half the height of the near plane: tan(fov / 2) times the near distance 0.1, with fov
    // in degrees. For example, fov 90 gives top 0.1, and an 800x600 window then gives right
    // 0.1333.
    const float top = static_cast<float>(std::tan(static_cast<double>(data.fov) * std::numbers::pi / 360.0) * 0.1);
    const float right = top * aspect;
    perspective_ = glm::frustum(-right, right, -top, top, kNear, kFar);
    perspectiveInverse_ = frustumInverse(-right, right, -top, top, kNear, kFar);
    orthographic_ = glm::ortho(0.0f, width, 0.0f, height, -1000.0f, 1000.0f);
    // No method of the class reassigns projection_, so getProjectionMatrix always returns the
    // perspective matrix.
    projection_ = perspective_;
}

void Camera::initialize(const CameraData& data)
{
    cameraData = data;
    // Yaw -pi/2 with pitch 0 stands for direction (0, 0, -1), but target itself keeps the given
    // value until the next mouse look.
    yaw = -1.5707964f;
    pitch = 0.0f;
    lookAt();
    pushViewToTransform();
}

void Camera::setTransform(std::shared_ptr<KRTransform> transform)
{
    transform_ = std::move(transform);
    if (transform_) {
        transform_->setDimension(glm::vec3(1.0f));
        transform_->setTransformation(glm::inverse(cameraMatrix_));
    }
}

void Camera::lookAt()
{
    cameraMatrix_ = glm::lookAt(cameraData.position, cameraData.position + cameraData.target, cameraData.up);
}

void Camera::lookAround(double x, double y)
{
    const float dx = static_cast<float>(x - static_cast<double>(cameraData.lastX));
    // Screen y grows downward: moving the cursor up gives a positive dy.
    const float dy = static_cast<float>(static_cast<double>(cameraData.lastY) - y);
    cameraData.lastX = static_cast<float>(x);
    cameraData.lastY = static_cast<float>(y);
    yaw += dx * sensitivity;
    pitch += dy * sensitivity;
    if (pitch > kPitchBound) {
        pitch = kPitchBound;
    }
    if (pitch < -kPitchBound) {
        pitch = -kPitchBound;
    }
    // Converts yaw about y and pitch above the xz-plane into a direction. This vector already has
    // unit length, so the division only corrects rounding.
    glm::vec3 direction(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch));
    const float length = glm::length(direction);
    if (length != 0.0f) {
        direction /= length;
    }
    cameraData.target = direction;
    publish(nullptr);
}

void Camera::moveStraight(double x, double y)
{
    const float dx = static_cast<float>(x - static_cast<double>(cameraData.lastX));
    const float dy = static_cast<float>(static_cast<double>(cameraData.lastY) - y);
    cameraData.lastX = static_cast<float>(x);
    cameraData.lastY = static_cast<float>(y);
    // Moving the cursor 10 pixels up with speed 0.05 raises the camera by 0.5.
    cameraData.position.y += dy * speed;
    // One fixed step sideways per call, whatever the size of dx; no move to
    // the right (0 or NaN included) steps to the left.
    const glm::vec3 side = glm::cross(cameraData.target, cameraData.up);
    if (dx > 0.0f) {
        cameraData.position += side * speed;
    } else {
        cameraData.position -= side * speed;
    }
    publish(nullptr);
}

void Camera::moveToDeep(double amount)
{
    // The step scales with target's length. With a unit target, step 1 and amount 1, the camera
    // moves 2.2 units.
    cameraData.position += cameraData.target * cameraData.step * static_cast<float>(amount) * 2.2f;
    const glm::vec3& p = cameraData.position;
    eventArgs_.position = {p.x, p.y, p.z};
    publish(&eventArgs_);
}

glm::vec3 Camera::getPosition() const
{
    return cameraData.position;
}

glm::vec3 Camera::getTarget() const
{
    return cameraData.target;
}

glm::mat4 Camera::getPerspectiveMatrix() const
{
    return perspective_;
}

glm::mat4 Camera::getPerspectiveInverseMatrix() const
{
    return perspectiveInverse_;
}

glm::mat4 Camera::getOrthographicMatrix() const
{
    return orthographic_;
}

glm::mat4 Camera::getProjectionMatrix() const
{
    return projection_;
}

glm::mat4 Camera::getInverseProjectionMatrix() const
{
    return perspectiveInverse_;
}

glm::mat4 Camera::getCameraMatrix() const
{
    return cameraMatrix_;
}

void Camera::publish(KRCameraPositionEventArgs* args)
{
    // The view must be recomputed before it is pushed, and the transform notified before
    // onPositionChange, so that position handlers already see the moved transform.
    lookAt();
    pushViewToTransform();
    onPositionChange(this, args);
}

// Without a transform (none set yet) the view is still computed; there is
// nothing to move.
void Camera::pushViewToTransform()
{
    if (!transform_) {
        return;
    }
    transform_->setTransformation(glm::inverse(cameraMatrix_));
    transform_->onChange(transform_.get(), nullptr);
}
