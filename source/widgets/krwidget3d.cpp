#include "krwidget3d.h"

#include "krcamera.h"
#include "krscene.h"
#include "krtransformtree.h"

#include <algorithm>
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

KRWidget3D::KRWidget3D(KRScene& owner)
    : KRWidget3D(&owner, owner.rootTransform, owner.cameraTransform, *owner.camera)
{
}

void KRWidget3D::getChildrenOfParent(const std::shared_ptr<KRTransform>& parent)
{
    krUpdateSubtree(*tree, *parent);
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
