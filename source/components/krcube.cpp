#include "krcube.h"

#include "krshader.h"

KRMovement::KRMovement(const glm::vec3& startVelocity) : velocity(startVelocity) {}

KRCube::KRCube(const std::string& objectName, const std::u16string& letter, const KRFont3D& font, KRLight* light,
               Camera& camera)
    : KRButton(objectName, letter, font, light, camera)
{
    isFreeTop = true;
}

std::int32_t KRCube::getRowIndex() const
{
    return rowIndex;
}

void KRCube::setRowIndex(std::int32_t index)
{
    rowIndex = index;
}

std::int32_t KRCube::getColumnIndex() const
{
    return columnIndex;
}

void KRCube::setColumnIndex(std::int32_t index)
{
    columnIndex = index;
}

void KRCube::draw(Camera& camera)
{
    drawBox(camera);
    if (showBoundingBox) {
        drawAABBbox();
    }
    if (textShader == nullptr) {
        return;
    }
    textShader->useProgram();
    glUniform4f(textShader->uniformLocation("diffuseColor"), 0.1f, 0.1f, 0.1f, 1.0f);
    drawCaption(camera, currentColor);
}

KRFlyingCube::KRFlyingCube(const std::string& objectName, const std::u16string& letter, const KRFont3D& font,
                           KRLight* light, Camera& camera)
    : KRCube(objectName, letter, font, light, camera),
      movement(std::make_shared<KRMovement>(glm::vec3(0.0f, 0.005f, 0.0f)))
{
}

void KRFlyingCube::moveToStraightLeft()
{
    transform->setRelativeTranslation(glm::vec3(-2.0f * movement->speed, 0.0f, 0.0f));
}

void KRFlyingCube::moveToStraightRight()
{
    transform->setRelativeTranslation(glm::vec3(2.0f * movement->speed, 0.0f, 0.0f));
}

void KRFlyingCube::draw(Camera& camera)
{
    KRCube::draw(camera);
    transform->setRelativeTranslation(glm::vec3(0.0f, movement->speed, 0.0f));
}
