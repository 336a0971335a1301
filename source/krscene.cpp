#include "krscene.h"

#include "krdictionary.h"
#include "krfont.h"
#include "krgamelogic.h"
#include "krshader.h"
#include "krskybox.h"
#include "krtransformtree.h"

KRScene::KRScene(std::int32_t width, std::int32_t height, float glslVersion)
    : glslVersion(glslVersion), width(width), height(height)
{
}

KRScene::~KRScene() = default;

std::shared_ptr<KRTransform> KRScene::createTransform()
{
    return createTransform(nullptr);
}

std::shared_ptr<KRTransform> KRScene::createTransform(std::shared_ptr<KRTransform> parent)
{
    auto transform = std::make_shared<KRTransform>(std::move(parent));
    transform->setId(nextTransformId);
    ++nextTransformId;
    return transform;
}

bool KRScene::isObjectHit(const KRMaterialObject&, const KRMaterialObject&) const
{
    return false;
}

void KRScene::renderScene() {}

glm::vec4 KRScene::getWorldCoords(std::int32_t, std::int32_t, float, float) const
{
    return glm::vec4(0.0f);
}

void KRScene::initializeAll() {}
void KRScene::initializeCamera() {}
void KRScene::initializeCenterScene() {}
void KRScene::initializeHUD() {}
void KRScene::initializeObjects() {}
void KRScene::createArc() {}

void KRScene::transformed(KRTransform*, KREventArgs*) {}
void KRScene::followingCamera(KRTransform*, KREventArgs*) {}

void KRScene::getChildrenOfParent(const KRTransform& parent)
{
    krUpdateSubtree(*sceneTree, parent);
}

void KRScene::getChildrenOfParentHUD(const KRTransform& parent)
{
    krUpdateSubtree(*hudTree, parent);
}

void KRScene::getChildrenOfWidget(KRWidget3D&, const KRTransform&) {}
