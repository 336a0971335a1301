#include "krwidgetrecipe.h"

#include "krbutton.h"
#include "krgamelogic.h"
#include "krimage.h"
#include "krlabel.h"
#include "krpanel.h"

#include <stdexcept>
#include <type_traits>

namespace {

KRScene& sceneOf(KRWidget3D& screen)
{
    if (screen.scene == nullptr) {
        throw std::logic_error("A screen's components need the scene the screen was made from");
    }
    return *screen.scene;
}

}  // namespace

KRWidgetRecipe::KRWidgetRecipe(KRWidget3D& target) : screen(target), scene(sceneOf(target)) {}

std::shared_ptr<KRTransform> KRWidgetRecipe::place(const std::shared_ptr<KRTransform>& parent,
                                                   const KRPlacement& placement)
{
    auto transform = scene.createTransform(parent);
    transform->setScaling(placement.scaling.x, placement.scaling.y, placement.scaling.z);
    transform->setRotation(placement.rotation.x, placement.rotation.y, placement.rotation.z);
    transform->setTranslation(placement.translation);
    screen.tree->insert(parent, transform);
    return transform;
}

std::shared_ptr<KRTransform> KRWidgetRecipe::placeOnCamera(const KRPlacement& placement)
{
    return place(scene.cameraTransform, placement);
}

std::shared_ptr<KRTransform> KRWidgetRecipe::placeDirect(const std::shared_ptr<KRTransform>& parent,
                                                         glm::vec3 scaling, glm::vec3 translation, Move move)
{
    auto transform = std::make_shared<KRTransform>(parent);
    transform->setScaling(scaling.x, scaling.y, scaling.z);
    if (move == Move::relative) {
        transform->setRelativeTranslation(translation);
    } else {
        transform->setTranslation(translation);
    }
    screen.tree->insert(parent, transform);
    return transform;
}

template <class C>
std::shared_ptr<C> KRWidgetRecipe::captioned(const KRCaptionedSpec& spec)
{
    auto made = spec.caption.textId != 0
                    ? std::make_shared<C>(spec.name, *scene.uiTexts, language(), spec.caption.textId, *scene.font2D,
                                          scene.hudLight.get(), *scene.camera)
                    : std::make_shared<C>(spec.name, spec.caption.literal, *scene.font2D, scene.hudLight.get(),
                                          *scene.camera);
    enter(*made);
    if constexpr (std::is_same_v<C, KRLabel>) {
        if (spec.wrapping) {
            made->enableWrapping();
        }
    }
    made->setSize(spec.size.x, spec.size.y, spec.size.z);
    if (spec.fontSize) {
        made->setFontSize(*spec.fontSize);
    }
    if (spec.padding) {
        made->setPadding(*spec.padding);
    }
    return made;
}

std::shared_ptr<KRButton> KRWidgetRecipe::button(const KRCaptionedSpec& spec,
                                                 const std::shared_ptr<KRTransform>& transform,
                                                 KRShader* textShader, KRSceneAction action, KRTrigger trigger)
{
    auto made = captioned<KRButton>(spec);
    made->setTransform(transform);
    made->setShader(shader(KRScene::shaderLight));
    made->setTextShader(textShader);
    made->initLabel();
    attach(*made, action, trigger);
    made->addLight(scene.hudLight.get());
    show(made, spec.caption.textId != 0);
    return made;
}

std::shared_ptr<KRLabel> KRWidgetRecipe::label(const KRCaptionedSpec& spec, const std::shared_ptr<KRTransform>& transform)
{
    auto made = captioned<KRLabel>(spec);
    made->setColor(krLabelColour);
    made->setTransform(transform);
    made->setShader(shader(KRScene::shaderLight));
    made->setTextShader(shader(KRScene::shaderText2D));
    if (spec.wrapping) {
        made->setOptimizeTextShader(shader(KRScene::shaderText2DStatic));
    }
    made->initLabel();
    made->addLight(scene.hudLight.get());
    show(made, spec.caption.textId != 0);
    return made;
}

std::shared_ptr<KRPanel> KRWidgetRecipe::panel(const std::string& name, glm::vec3 size,
                                               const std::shared_ptr<KRTransform>& transform, PanelKind kind)
{
    auto made = std::make_shared<KRPanel>(name, *scene.camera);
    if (kind == PanelKind::dialog) {
        enter(*made);
    } else {
        giveId(*made);
    }
    made->setSize(size.x, size.y, size.z);
    made->setColor(krPanelColour);
    made->setTransform(transform);
    made->setShader(shader(KRScene::shaderLight));
    if (kind == PanelKind::bar) {
        made->setDimension();
        made->updateAABBbox();
    }
    made->addLight(scene.hudLight.get());
    show(made, false);
    return made;
}

std::shared_ptr<KRImage> KRWidgetRecipe::image(const std::string& name, const std::string& file, glm::vec3 size,
                                               const std::shared_ptr<KRTransform>& transform)
{
    auto made = std::make_shared<KRImage>(name, screen.textureLoader->loadTexture(file), *scene.camera);
    giveId(*made);
    made->setSize(size.x, size.y, size.z);
    made->setTransform(transform);
    made->setShader(shader(KRScene::shaderImage));
    made->addLight(scene.hudLight.get());
    show(made, false);
    made->setDimension();
    made->initBuffers();
    return made;
}

KRShader* KRWidgetRecipe::shader(KRScene::ShaderIndex index) const
{
    return scene.shaders.at(index).get();
}

void KRWidgetRecipe::enter(KRMaterialObject& component) const
{
    component.setObjectTree(screen.tree);
    giveId(component);
}

void KRWidgetRecipe::giveId(KRMaterialObject& component) const
{
    ++scene.objectCounter;
    component.setId(scene.objectCounter);
}

void KRWidgetRecipe::attach(KRMaterialObject& component, KRSceneAction action, KRTrigger trigger) const
{
    if (action == nullptr) {
        return;
    }
    component.pickable = true;
    // The scene owns its screens, so it outlives every handler here.
    KRScene* owner = &scene;
    auto run = [owner, action] { (owner->*action)(); };
    if (trigger == KRTrigger::press) {
        component.onMouseButtonPress += std::function<void()>(run);
    } else {
        component.onMouseButtonRelease += std::function<void()>(run);
    }
}

void KRWidgetRecipe::show(const std::shared_ptr<KRMaterialObject>& component, bool localised) const
{
    screen.showComponent(component);
    if (localised) {
        scene.textObjects.push_back(component);
    }
}

std::int32_t KRWidgetRecipe::language() const
{
    return scene.gameLogic->language;
}
