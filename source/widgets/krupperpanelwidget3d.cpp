#include "krupperpanelwidget3d.h"

#include "krgamelogic.h"
#include "krimage.h"
#include "krlabel.h"
#include "krpanel.h"
#include "krwidgetrecipe.h"

#include <array>
#include <string>

namespace {

// A picture and the value that follows it on the bar.
struct Pair {
    const char* imageName;
    const char* file;
    float imageX;
    const char* labelName;
    const char16_t* caption;  // null: the rules' attempts
    float labelX;
    float labelWidth;
};

constexpr std::array<Pair, 6> pairs{{
    {"KRModel_ImageScore", "textures/money.png", -10.4f, "KRModel_LabelScoreValue", u"0", -8.1f, 2.0f},
    {"KRModel_ImageLevel", "textures/level.png", -7.0f, "KRModel_LabelLevelValue", u"0", -5.5f, 1.0f},
    {"KRModel_ImageZircon", "textures/zircon.png", -4.5f, "KRModel_LabelZirconWord", u"word", -1.0f, 4.0f},
    {"KRModel_ImageBonus", "textures/bonus.png", 2.5f, "KRModel_LabelBonusWord", u"bonus", 4.5f, 2.0f},
    {"KRModel_ImageAttempts", "textures/attempts.png", 6.0f, "KRModel_LabelAttemptsValue", nullptr, 8.0f, 1.5f},
    {"wemyImageNext", "textures/next.png", 8.8f, "KRModel_LabelNextLetter", u"A", 10.2f, 1.0f},
}};

std::u16string decimal(std::int32_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

KRUpperPanelWidget3D::KRUpperPanelWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRUpperPanelWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    transformBar = recipe.placeOnCamera({krScreenScaling, {0.0f, 0.0f, 0.0f}, {0.0f, 0.385f, -1.0f}});
    bar = recipe.panel("KRModel_UpperPanel", {24, 1, 1}, transformBar, KRWidgetRecipe::PanelKind::bar);

    const std::array<std::shared_ptr<KRTransform>*, 12> transforms{
        &transformImageScore,  &transformScoreValue, &transformImageLevel,    &transformLevelValue,
        &transformImageZircon, &transformZirconWord, &transformImageBonus,    &transformBonusWord,
        &transformImageAttempts, &transformAttemptsValue, &transformImageNext, &transformNextLetter};
    const std::array<std::shared_ptr<KRImage>*, 6> images{&imageScore, &imageLevel,    &imageZircon,
                                                          &imageBonus, &imageAttempts, &imageNext};
    const std::array<std::shared_ptr<KRLabel>*, 6> labels{&labelScoreValue, &labelLevelValue,    &labelZirconWord,
                                                          &labelBonusWord,  &labelAttemptsValue, &labelNextLetter};
    const KRPlacement onBar{glm::vec3(0.9f), glm::vec3(0.0f), glm::vec3(0.0f)};
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& pair = pairs[i];
        KRPlacement picture = onBar;
        picture.translation = {pair.imageX, -0.5f, 1.0f};
        *transforms[2 * i] = recipe.place(transformBar, picture);
        *images[i] = recipe.image(pair.imageName, pair.file, {1, 1, 1}, *transforms[2 * i]);

        KRPlacement value = onBar;
        value.translation = {pair.labelX, 0.0f, 0.1f};
        *transforms[2 * i + 1] = recipe.place(transformBar, value);
        const std::u16string caption =
            pair.caption != nullptr ? std::u16string(pair.caption) : decimal(scene->gameLogic->getAttempts());
        *labels[i] = recipe.label({pair.labelName, krLiteral(caption), {pair.labelWidth, 1, 1}, 20, {}},
                                  *transforms[2 * i + 1]);
    }
}

void KRUpperPanelWidget3D::draw()
{
    KRWidget3D::draw();
}
