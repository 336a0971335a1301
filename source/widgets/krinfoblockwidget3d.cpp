#include "krinfoblockwidget3d.h"

#include "krbutton.h"
#include "krimage.h"
#include "krlabel.h"
#include "krpanel.h"
#include "krwidgetrecipe.h"

#include <array>

namespace {

struct Picture {
    const char* name;
    const char* file;
    float x;
};

// The game's keys along the plate: W, A, D on the left, the arrows on the right.
constexpr std::array<Picture, 6> pictures{{
    {"KRModel_ImageKeyW", "textures/key_w.png", -6.85f},
    {"KRModel_ImageKeyA", "textures/key_a.png", -5.85f},
    {"KRModel_ImageKeyD", "textures/key_d.png", -4.85f},
    {"KRModel_ImageKeyUpArrow", "textures/key_up_arrow.png", 4.0f},
    {"KRModel_ImageLeftArrow", "textures/key_left_arrow.png", 5.0f},
    {"KRModel_ImageRightArrow", "textures/key_right_arrow.png", 6.0f},
}};

}  // namespace

KRInfoBlockWidget3D::KRInfoBlockWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRInfoBlockWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    transformOk = recipe.placeOnCamera({krScreenScaling, {-0.6f, 0.0f, 0.0f}, {0.0f, -0.06f, -1.0f}});
    buttonOk = recipe.button({"KRModel_ButtonOk", krText(33), {2, 1, 1}, {}, 20}, transformOk,
                             recipe.shader(KRScene::shaderText2D), &KRScene::startNewGame);
    transformPanel = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}});
    panel = recipe.panel("KRModel_PanelTIB", {15, 1, 1}, transformPanel, KRWidgetRecipe::PanelKind::dialog);
    transformText = recipe.placeDirect(transformPanel, glm::vec3(0.9f), {0.0f, 0.0f, 1.0f}, KRWidgetRecipe::Move::relative);
    labelInfo = recipe.label({"KRModel_TextInfoBlock", krText(32), {15, 1, 1}, 15, {}}, transformText);

    const std::array<std::shared_ptr<KRTransform>*, 6> transforms{&transformKeyW,       &transformKeyA,
                                                                  &transformKeyD,       &transformKeyUpArrow,
                                                                  &transformKeyLeftArrow, &transformKeyRightArrow};
    const std::array<std::shared_ptr<KRImage>*, 6> images{&imageKeyW,       &imageKeyA,        &imageKeyD,
                                                          &imageKeyUpArrow, &imageKeyLeftArrow, &imageKeyRightArrow};
    for (size_t i = 0; i < pictures.size(); ++i) {
        *transforms[i] = recipe.place(transformPanel, {glm::vec3(0.9f), glm::vec3(0.0f), {pictures[i].x, -0.45f, 1.0f}});
        *images[i] = recipe.image(pictures[i].name, pictures[i].file, {1, 1, 1}, *transforms[i]);
    }
}

void KRInfoBlockWidget3D::draw()
{
    KRWidget3D::draw();
}
