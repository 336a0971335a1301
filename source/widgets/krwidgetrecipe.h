#pragma once

// How a screen makes its transforms and components: one set-up per kind,
// shared by every screen, so a screen's initialize reads as its table.

#include "krscene.h"
#include "krwidget3d.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class KRButton;
class KRImage;
class KRLabel;
class KRPanel;
class KRShader;

// Scaling, rotation (radians about x, y, z) and translation of a transform.
struct KRPlacement {
    glm::vec3 scaling;
    glm::vec3 rotation;
    glm::vec3 translation;
};

// Scale and turn of every screen-level component.
inline constexpr glm::vec3 krScreenScaling{0.05f, 0.05f, 0.02f};

// A caption: the text table's text `textId` (ids start at 1), or a literal
// when textId is 0.
struct KRCaption {
    std::int32_t textId = 0;
    std::u16string literal;
};
inline KRCaption krText(std::int32_t id)
{
    return {id, {}};
}
inline KRCaption krLiteral(std::u16string text)
{
    return {0, std::move(text)};
}

// A scene operation that a component runs, and on which mouse event.
using KRSceneAction = void (KRScene::*)();
enum class KRTrigger { release, press };

// One button or label of a screen's table; unset font size and padding
// keep the component's own defaults. A wrapped label runs over several lines.
struct KRCaptionedSpec {
    std::string name;
    KRCaption caption;
    glm::vec3 size;
    std::optional<float> fontSize;
    std::optional<std::int32_t> padding;
    bool wrapping = false;
};

// Colours of the dialogs' and panels' plates and of the labels.
inline constexpr glm::vec4 krPanelColour{0.32f, 0.84f, 0.63f, 1.0f};
inline constexpr glm::vec4 krLabelColour{0.9f, 0.9f, 0.9f, 1.0f};

class KRWidgetRecipe {
public:
    // Builds into `screen`, which must have been made from a scene.
    explicit KRWidgetRecipe(KRWidget3D& screen);

    // A transform of the scene's (next id) below `parent`: scaled, turned,
    // moved, and entered in the screen's tree under `parent`.
    std::shared_ptr<KRTransform> place(const std::shared_ptr<KRTransform>& parent, const KRPlacement& placement);
    // A screen-level transform: below the scene's camera transform.
    std::shared_ptr<KRTransform> placeOnCamera(const KRPlacement& placement);
    // A transform made directly below `parent` (it keeps the start id),
    // scaled and moved, with the absolute or the parent-relative
    // translation, and entered in the screen's tree under `parent`.
    enum class Move { absolute, relative };
    std::shared_ptr<KRTransform> placeDirect(const std::shared_ptr<KRTransform>& parent, glm::vec3 scaling,
                                             glm::vec3 translation, Move move);

    // A button set up as the screens do: tree and pick id, size, font size,
    // padding, transform, light shader for the box, `textShader` for the
    // caption, caption laid out, the action (pickable) on its event, the
    // screen light; appended to the screen's components and, when its
    // caption comes from the text table, to the scene's text objects.
    std::shared_ptr<KRButton> button(const KRCaptionedSpec& spec, const std::shared_ptr<KRTransform>& transform,
                                     KRShader* textShader, KRSceneAction action = nullptr,
                                     KRTrigger trigger = KRTrigger::release);

    // A label set up as the screens do: tree and pick id, wrapping, size,
    // font size, padding, the label colour, transform, light shader for the
    // box, text2D for the text (text2DStatic for a wrapped label's batches),
    // text laid out, the screen light; appended as a button is. Never
    // clickable.
    std::shared_ptr<KRLabel> label(const KRCaptionedSpec& spec, const std::shared_ptr<KRTransform>& transform);
    // A plate of the panel colour with the light shader and the screen
    // light, appended to the components. A dialog's plate takes the screen's
    // tree; the upper panel's bar keeps its own and fits its dimension and
    // bounding box to its transform.
    enum class PanelKind { dialog, bar };
    std::shared_ptr<KRPanel> panel(const std::string& name, glm::vec3 size,
                                   const std::shared_ptr<KRTransform>& transform, PanelKind kind);
    // A picture loaded by the screen's texture loader, drawn with the image
    // shader; its buffers are made after it joined the components.
    std::shared_ptr<KRImage> image(const std::string& name, const std::string& file, glm::vec3 size,
                                   const std::shared_ptr<KRTransform>& transform);

    // The scene's program of that index.
    KRShader* shader(KRScene::ShaderIndex index) const;
    // setObjectTree with the screen's tree, then the next pick id.
    void enter(KRMaterialObject& component) const;
    // The next pick id.
    void giveId(KRMaterialObject& component) const;
    // pickable, and the scene operation appended to the event.
    void attach(KRMaterialObject& component, KRSceneAction action, KRTrigger trigger) const;
    // Appended to the screen's components, and to the scene's text objects
    // when `localised`.
    void show(const std::shared_ptr<KRMaterialObject>& component, bool localised) const;
    std::int32_t language() const;

    KRWidget3D& screen;
    KRScene& scene;

private:
    // Made from the table or the literal, entered, wrapped (labels), sized,
    // with its font size and padding.
    template <class C>
    std::shared_ptr<C> captioned(const KRCaptionedSpec& spec);
};
