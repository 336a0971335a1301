#pragma once

// The letter cubes of the game: a docked cube (KRCube) and the rising letter
// (KRFlyingCube), buttons whose caption is one letter in 3D glyphs, always
// dark grey whatever the box colour.

#include "krbutton.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

// The rising letter's speed: its rise per drawn frame, in world units.
class KRMovement {
public:
    // The velocity is kept, not read.
    explicit KRMovement(const glm::vec3& startVelocity);
    virtual ~KRMovement() = default;

    float speed = 0.0f;
    glm::vec3 velocity;
};

class KRCube : public KRButton {
public:
    // The 3D literal button with the letter; isFreeTop set.
    KRCube(const std::string& objectName, const std::u16string& letter, const KRFont3D& font, KRLight* light,
           Camera& camera);

    virtual std::int32_t getRowIndex() const;
    virtual void setRowIndex(std::int32_t index);
    virtual std::int32_t getColumnIndex() const;
    virtual void setColumnIndex(std::int32_t index);

    // The box in the current colour with its stencil mark, the wireframe when
    // asked, then the letter with textShader in dark grey. The cube uploads
    // only "diffuseColor" and the glyphs' "model" to the text program: its
    // camera, projection and light are those of the program's last full
    // upload.
    void draw(Camera& camera) override;

    // Row of a docked cube (0 = top row under the roof) and its column.
    std::int32_t rowIndex = 0;
    std::int32_t columnIndex = 0;
    // The rising letter may dock under this cube.
    bool isFreeTop = true;
};

class KRFlyingCube : public KRCube {
public:
    // A KRCube with a movement of velocity (0, 0.005, 0) and speed 0.
    KRFlyingCube(const std::string& objectName, const std::u16string& letter, const KRFont3D& font,
                 KRLight* light, Camera& camera);

    // Sideways by 2 * speed (relative translation of the transform).
    virtual void moveToStraightLeft();
    virtual void moveToStraightRight();
    // The cube's draw, then a rise by the movement's speed.
    void draw(Camera& camera) override;

    // Raised by the scene with the object overlapped as sender.
    KREvent<KRMaterialObject, KREventArgs> onHit;
    std::shared_ptr<KRMovement> movement;
};
