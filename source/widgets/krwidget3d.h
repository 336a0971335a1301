#pragma once

#include "krcontainer.h"
#include "krloadimage.h"
#include "krobject.h"
#include "krtransform.h"
#include "krwidget.h"

#include <memory>
#include <vector>

class Camera;
class KRScene;

// A screen: components that hang in front of the camera and move with it.
// Every component's transform sits below the scene's camera transform in the
// screen's own tree, so showing the screen or moving the camera re-places
// them all. The screen owns its components; `components` is what it draws
// and offers to the mouse, in order, and may hold a component twice.
class KRWidget3D : public KRWidget {
public:
    // Reads the scene's root transform, camera transform and camera.
    explicit KRWidget3D(KRScene& scene);
    // The same from the three things the screen takes of a scene: the tree
    // root, the camera transform entered below it, and the camera it draws
    // with. The scene may be null where nothing calls back into it.
    KRWidget3D(KRScene* scene, std::shared_ptr<KRTransform> rootTransform,
               std::shared_ptr<KRTransform> cameraTransform, Camera& camera);
    ~KRWidget3D() override = default;
    KRWidget3D(const KRWidget3D&) = delete;
    KRWidget3D& operator=(const KRWidget3D&) = delete;

    // Re-places every transform below `parent` in the tree, depth first, each
    // child from its tree parent's current matrix, in insertion order.
    virtual void getChildrenOfParent(const std::shared_ptr<KRTransform>& parent);
    // Draws the components in list order with the scene's camera.
    virtual void draw();
    // Appends; a component already shown is then held twice.
    virtual void showComponent(const std::shared_ptr<KRMaterialObject>& component);
    // Removes the first entry that is this very object; nothing if absent.
    virtual void hideComponent(const KRMaterialObject* component);
    // Re-places the components from the camera transform, then shows the screen.
    void addToScreen() override;
    void removeFromScreen() override;
    // After a press or release on a component: re-places below its transform.
    virtual void updateChildren(const std::shared_ptr<KRTransform>& transform);

    std::shared_ptr<KRTransformTree> tree;
    KRObjectList components;
    KRScene* scene = nullptr;
    std::unique_ptr<TextureLoader> textureLoader;

protected:
    std::shared_ptr<KRTransform> rootTransform_;
    std::shared_ptr<KRTransform> cameraTransform_;
    Camera* camera_ = nullptr;
};
