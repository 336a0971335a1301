#pragma once

#include "krevents.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

// Where one scene object is, how it is turned and how large it is, and the
// model matrix its drawing and picking use.
//
// Matrices are glm's natural column-major form of the mathematical matrix:
// column vectors (a point p becomes M * p), the translation in the last
// column (m[3]). Upload them with transpose GL_FALSE (krUniformMatrix4 in
// krshader.h does that).
//
// Two formulas build the model matrix:
//   absolute: translation * rotation * scaling (the set and change operations)
//   relative: [parentMatrix *] pivotOffset * rotation * halfDimension * scaling
//             (the relative operations and updateRelativeTransformation; the
//             parent matrix only when the transform was built with a parent).
//
// Transforms are shared by reference (std::shared_ptr): an object, the trees
// and the handlers hold the same instance.
class KRTransform {
public:
    using ChangeEvent = KREvent<KRTransform, KREventArgs>;

    KRTransform();
    // A child: its matrix starts as a copy of the parent's current matrix.
    // The parent is not told of the child; a null parent gives a transform
    // without parent.
    explicit KRTransform(std::shared_ptr<KRTransform> parent);
    virtual ~KRTransform() = default;
    KRTransform(const KRTransform&) = delete;
    KRTransform& operator=(const KRTransform&) = delete;

    // Re-reads the parent's matrix (the tree parent the caller passes) and
    // applies the relative formula. Raises no change event.
    virtual void updateRelativeTransformation(const KRTransform& parent);

    virtual void setId(std::int64_t id);
    virtual std::int64_t getId() const;

    // Replaces the model matrix; raises nothing.
    virtual void setTransformation(const glm::mat4& matrix);
    // Stored for the next relative computation; nothing is recomputed.
    virtual void setDimension(const glm::vec3& dimension);

    // Each of these recomputes the matrix, then raises onChange once.
    // rotation = Rz(z) * Ry(y) * Rx(x) * rotation (accumulates).
    virtual void setRotation(float x, float y, float z);
    // position = (x, y, z); translation accumulates.
    virtual void setTranslation(float x, float y, float z);
    // position = (x, y, z) with every zero component stored as 0.0001;
    // translation replaced by the exact arguments.
    virtual void changeTranslation(float x, float y, float z);
    // position += (x, y, z); translation replaced by the step alone.
    virtual void setRelativeTranslation(float x, float y, float z);
    // position = v; translation accumulates.
    virtual void setTranslation(const glm::vec3& v);
    // position = v exactly; translation replaced.
    virtual void changeTranslation(const glm::vec3& v);
    // position += v; translation accumulates.
    virtual void setRelativeTranslation(const glm::vec3& v);
    // scale = (x, y, z); scaling replaced.
    virtual void setScaling(float x, float y, float z);

    virtual glm::mat4 getMatrix() const;
    virtual glm::vec3 getTranslationVector() const;
    // The translation column of the model matrix.
    virtual glm::vec3 getTranslationVectorFromMatrix() const;
    virtual glm::vec3 getScalingVector() const;
    virtual std::shared_ptr<KRTransform> getParent() const;

    // Raised after every marked operation, with this transform as sender and
    // no argument object.
    ChangeEvent onChange;

private:
    void computePivots();
    void applyAbsolute();
    void applyRelative();
    void raiseChange();

    std::int64_t id_ = 0;
    std::shared_ptr<KRTransform> parent_;
    glm::mat4 matrix_{1.0f};
    glm::mat4 translation_{1.0f};
    glm::mat4 rotation_{1.0f};
    glm::mat4 scaling_{1.0f};
    glm::mat4 parentMatrix_{1.0f};
    glm::mat4 pivotOffset_{1.0f};
    glm::mat4 halfDimension_{1.0f};
    glm::vec3 dimension_{0.0f};
    glm::vec3 position_{0.0f};
    // (0, 0, 0) until the first setScaling, although scaling starts as the identity.
    glm::vec3 scale_{0.0f};
    bool isRelative_ = false;
};
