#include "krtransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <utility>

namespace {

glm::mat4 translationMatrix(const glm::vec3& v)
{
    return glm::translate(glm::mat4(1.0f), v);
}

// Right-handed rotation in the plane of axes i and j (from i towards j),
// written out so that the untouched axis stays exact.
glm::mat4 planeRotation(float a, int i, int j)
{
    glm::mat4 m(1.0f);
    const float c = std::cos(a);
    const float s = std::sin(a);
    m[i][i] = c;
    m[i][j] = s;
    m[j][i] = -s;
    m[j][j] = c;
    return m;
}

glm::mat4 rotationX(float a)
{
    return planeRotation(a, 1, 2);
}

glm::mat4 rotationY(float a)
{
    return planeRotation(a, 2, 0);
}

glm::mat4 rotationZ(float a)
{
    return planeRotation(a, 0, 1);
}

}  // namespace

KRTransform::KRTransform() = default;

KRTransform::KRTransform(std::shared_ptr<KRTransform> parent) : parent_(std::move(parent))
{
    if (parent_) {
        isRelative_ = true;
        matrix_ = parent_->getMatrix();
        parentMatrix_ = matrix_;
    }
}

void KRTransform::updateRelativeTransformation(const KRTransform& parent)
{
    parentMatrix_ = parent.getMatrix();
    applyRelative();
}

void KRTransform::setId(std::int64_t id)
{
    id_ = id;
}

std::int64_t KRTransform::getId() const
{
    return id_;
}

void KRTransform::setTransformation(const glm::mat4& matrix)
{
    matrix_ = matrix;
}

void KRTransform::setDimension(const glm::vec3& dimension)
{
    dimension_ = dimension;
}

void KRTransform::setRotation(float x, float y, float z)
{
    rotation_ = rotationZ(z) * rotationY(y) * rotationX(x) * rotation_;
    applyAbsolute();
    raiseChange();
}

void KRTransform::setTranslation(float x, float y, float z)
{
    setTranslation(glm::vec3(x, y, z));
}

void KRTransform::changeTranslation(float x, float y, float z)
{
    // A zero component is kept off zero so that a later relative computation
    // turns that axis about the corner pivot; the matrix uses the exact value.
    const auto offZero = [](float v) { return v == 0.0f ? 0.0001f : v; };
    position_ = glm::vec3(offZero(x), offZero(y), offZero(z));
    translation_ = translationMatrix(glm::vec3(x, y, z));
    applyAbsolute();
    raiseChange();
}

void KRTransform::setRelativeTranslation(float x, float y, float z)
{
    const glm::vec3 step(x, y, z);
    position_ += step;
    translation_ = translationMatrix(step);
    applyRelative();
    raiseChange();
}

void KRTransform::setTranslation(const glm::vec3& v)
{
    position_ = v;
    translation_ = translationMatrix(v) * translation_;
    applyAbsolute();
    raiseChange();
}

void KRTransform::changeTranslation(const glm::vec3& v)
{
    position_ = v;
    translation_ = translationMatrix(v);
    applyAbsolute();
    raiseChange();
}

void KRTransform::setRelativeTranslation(const glm::vec3& v)
{
    position_ += v;
    translation_ = translationMatrix(v) * translation_;
    applyRelative();
    raiseChange();
}

void KRTransform::setScaling(float x, float y, float z)
{
    scale_ = glm::vec3(x, y, z);
    scaling_ = glm::scale(glm::mat4(1.0f), scale_);
    applyAbsolute();
    raiseChange();
}

glm::mat4 KRTransform::getMatrix() const
{
    return matrix_;
}

glm::vec3 KRTransform::getTranslationVector() const
{
    return position_;
}

glm::vec3 KRTransform::getTranslationVectorFromMatrix() const
{
    return glm::vec3(matrix_[3]);
}

glm::vec3 KRTransform::getScalingVector() const
{
    return scale_;
}

std::shared_ptr<KRTransform> KRTransform::getParent() const
{
    return parent_;
}

// Per axis: a zero position turns about 0; any other (NaN included) puts the
// axis on the pivot at -dimension/2 of the local box.
void KRTransform::computePivots()
{
    glm::vec3 pivot(0.0f);
    glm::vec3 half(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float p = position_[i];
        const float d = dimension_[i];
        if (p != 0.0f) {
            pivot[i] = (d / 2.0f + p) - d;
            half[i] = d / 2.0f;
        }
    }
    pivotOffset_ = translationMatrix(pivot);
    halfDimension_ = translationMatrix(half);
}

void KRTransform::applyAbsolute()
{
    matrix_ = translation_ * rotation_ * scaling_;
}

void KRTransform::applyRelative()
{
    computePivots();
    // Products taken left to right.
    if (isRelative_) {
        matrix_ = parentMatrix_ * pivotOffset_ * rotation_ * halfDimension_ * scaling_;
    } else {
        matrix_ = pivotOffset_ * rotation_ * halfDimension_ * scaling_;
    }
}

void KRTransform::raiseChange()
{
    // Nothing sets an argument object: handlers always receive none.
    onChange(this, nullptr);
}
