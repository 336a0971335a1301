#include "krrightpanelwidget3d.h"

#include "krbutton.h"
#include "krwidgetrecipe.h"

#include <array>

namespace {

struct Row {
    float y;
    KRCaptionedSpec spec;
};

// Captions from the text table on the odd rows, the values the scene writes
// below each.
const std::array<Row, 12>& rows()
{
    static const std::array<Row, 12> table{{
        {0.31f, {"KRModel_Score", krText(19), {2, 1, 1}, {}, 10}},
        {0.25f, {"KRModel_Score_Value", krLiteral(u" 0 "), {2, 1, 1}, 15, 10}},
        {0.19f, {"KRModel_Level", krText(20), {2, 1, 1}, {}, 10}},
        {0.13f, {"KRModel_Level_Value", krLiteral(u"1"), {2, 1, 1}, 15, {}}},
        {0.07f, {"KRModel_ButtonZircon", krText(21), {2, 1, 1}, {}, 10}},
        {0.01f, {"KRModel_ButtonZirconWord", krLiteral(u"word"), {2, 1, 1}, 20, 5}},
        {-0.05f, {"KRModel_ButtonBW", krText(22), {2, 1, 1}, {}, 10}},
        {-0.11f, {"KRModel_ButtonBonusWord", krLiteral(u"bonus"), {2, 1, 1}, 20, 5}},
        {-0.17f, {"KRModel_ButtonAttempts", krText(23), {2, 1, 1}, {}, 10}},
        {-0.23f, {"KRModel_ButtonAttemptsValue", krLiteral(u"1"), {2, 1, 1}, 15, 10}},
        {-0.29f, {"KRModel_ButtonNext", krText(24), {2, 1, 1}, {}, 10}},
        {-0.35f, {"KRModel_ButtonNextValue", krLiteral(u"A"), {2, 1, 1}, 15, 10}},
    }};
    return table;
}

}  // namespace

KRRightPanelWidget3D::KRRightPanelWidget3D(KRScene& scene) : KRWidget3D(scene)
{
    initialize();
}

void KRRightPanelWidget3D::initialize()
{
    KRWidgetRecipe recipe(*this);
    const std::array<std::shared_ptr<KRTransform>*, 12> transforms{
        &transformScore, &transformScoreValue, &transformLevel,    &transformLevelValue,
        &transformZircon, &transformZirconWord, &transformBonus,    &transformBonusWord,
        &transformAttempts, &transformAttemptsValue, &transformNext, &transformNextValue};
    const std::array<std::shared_ptr<KRButton>*, 12> buttons{&score,    &scoreValue,      &level, &levelValue,
                                                             &zircon,   &zirconWordValue, &bonus, &bonusWordValue,
                                                             &attempts, &attemptsValue,   &next,  &nextValue};
    for (size_t i = 0; i < rows().size(); ++i) {
        const Row& row = rows()[i];
        *transforms[i] = recipe.placeOnCamera({krScreenScaling, {0.0f, -0.4f, 0.0f}, {0.485f, row.y, -1.0f}});
        *buttons[i] = recipe.button(row.spec, *transforms[i], recipe.shader(KRScene::shaderText2D));
    }
}

void KRRightPanelWidget3D::draw()
{
    KRWidget3D::draw();
}
