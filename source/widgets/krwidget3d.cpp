#include "krwidget3d.h"

#include "krcamera.h"
#if __has_include("krscene.h")
#include "krscene.h"
#define KR_WIDGET3D_HAS_SCENE 1
#endif

#include <algorithm>
#include <cstdint>
#include <utility>

KRWidget3D::KRWidget3D(KRScene* owner, std::shared_ptr<KRTransform> rootTransform,
                       std::shared_ptr<KRTransform> cameraTransform, Camera& camera)
    : tree(std::make_shared<KRTransformTree>(rootTransform)),
      scene(owner),
      textureLoader(std::make_unique<TextureLoader>()),
      rootTransform_(std::move(rootTransform)),
      cameraTransform_(std::move(cameraTransform)),
      camera_(&camera)
{
    name = "KRWidget3D";
    tree->insert(rootTransform_, cameraTransform_);
}

#ifdef KR_WIDGET3D_HAS_SCENE
KRWidget3D::KRWidget3D(KRScene& owner)
    : KRWidget3D(&owner, owner.rootTransform, owner.cameraTransform, *owner.camera)
{
}
#endif

void KRWidget3D::getChildrenOfParent(const std::shared_ptr<KRTransform>& parent)
{
    std::int64_t count = 0;
    for (const auto& child : tree->getSubTree(parent, count)) {
        child->updateRelativeTransformation(*parent);
        getChildrenOfParent(child);
    }
}

void KRWidget3D::draw()
{
    for (const auto& component : components) {
        component->draw(*camera_);
    }
}

void KRWidget3D::showComponent(const std::shared_ptr<KRMaterialObject>& component)
{
    components.push_back(component);
}

void KRWidget3D::hideComponent(const KRMaterialObject* component)
{
    const auto it = std::find_if(components.begin(), components.end(),
                                 [component](const auto& shown) { return shown.get() == component; });
    if (it != components.end()) {
        components.erase(it);
    }
}

void KRWidget3D::addToScreen()
{
    getChildrenOfParent(cameraTransform_);
    onScreen = true;
}

void KRWidget3D::removeFromScreen()
{
    onScreen = false;
}

void KRWidget3D::updateChildren(const std::shared_ptr<KRTransform>& transform)
{
    getChildrenOfParent(transform);
}
