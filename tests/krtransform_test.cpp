#include "krtransform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float kTolerance = 1e-5f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

void expectNear(const glm::mat4& actual, const glm::mat4& expected, float tolerance = kTolerance)
{
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << "row " << r << " column " << c;
        }
    }
}

glm::mat4 translation(float x, float y, float z)
{
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
}

glm::vec3 apply(const glm::mat4& m, const glm::vec3& p)
{
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Counts the change events of a transform and checks what each carries.
struct ChangeCounter {
    explicit ChangeCounter(KRTransform& transform)
    {
        transform.onChange += [this, &transform](KRTransform* sender, KREventArgs* args) {
            ++count;
            EXPECT_EQ(sender, &transform);
            EXPECT_EQ(args, nullptr);
            matrixSeen = transform.getMatrix();
        };
    }
    int count = 0;
    glm::mat4 matrixSeen{0.0f};
};

TEST(KRTransform, NewTransformsStartAsTheTableSays)
{
    KRTransform plain;
    EXPECT_EQ(plain.getMatrix(), glm::mat4(1.0f));
    EXPECT_EQ(plain.getScalingVector(), glm::vec3(0.0f));
    EXPECT_EQ(plain.getTranslationVector(), glm::vec3(0.0f));
    EXPECT_EQ(plain.getParent(), nullptr);
    EXPECT_EQ(plain.getId(), 0);

    auto parent = std::make_shared<KRTransform>();
    parent->setTranslation(3.0f, 4.0f, 5.0f);
    KRTransform child(parent);
    EXPECT_EQ(child.getParent(), parent);
    EXPECT_EQ(child.getMatrix(), translation(3.0f, 4.0f, 5.0f));
    // A copy: moving the parent later does not move the child.
    parent->setTranslation(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(child.getMatrix(), translation(3.0f, 4.0f, 5.0f));
}

TEST(KRTransform, ChangeTranslationKeepsZeroComponentsOffZeroOnlyInThreeFloatForm)
{
    KRTransform floats;
    floats.changeTranslation(0.0f, 2.0f, 0.0f);
    EXPECT_EQ(floats.getTranslationVector(), glm::vec3(0.0001f, 2.0f, 0.0001f));
    EXPECT_EQ(floats.getTranslationVectorFromMatrix(), glm::vec3(0.0f, 2.0f, 0.0f));

    KRTransform vector;
    vector.changeTranslation(glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(vector.getTranslationVector(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(vector.getTranslationVectorFromMatrix(), glm::vec3(0.0f, 2.0f, 0.0f));

    // The stored 0.0001 puts x on the corner pivot in a later relative
    // computation: a quarter turn about z then turns about -dimension/2 on x.
    KRTransform parent;
    for (auto* t : {&floats, &vector}) {
        t->setDimension(glm::vec3(2.0f));
        t->setScaling(1.0f, 1.0f, 1.0f);
        t->setRotation(0.0f, 0.0f, std::numbers::pi_v<float> / 2.0f);
        t->updateRelativeTransformation(parent);
    }
    expectNear(floats.getTranslationVectorFromMatrix(), glm::vec3(-1.9999f, 2.0f, 0.0001f), 1e-4f);
    expectNear(vector.getTranslationVectorFromMatrix(), glm::vec3(-1.0f, 1.0f, 0.0f));
}

// Each operation applied twice with the step (1, 0, 0): the stored position,
// the translation matrix (seen by re-running the absolute formula with
// setScaling) and the model matrix right after the second step.
struct TranslationCase {
    std::string name;
    std::function<void(KRTransform&)> step;
    glm::vec3 position;
    float translationX;
    float modelX;
};

TEST(KRTransform, TranslationOperationsAccumulateOrReplace)
{
    const glm::vec3 one(1.0f, 0.0f, 0.0f);
    const std::vector<TranslationCase> cases = {
        {"setTranslation floats", [](KRTransform& t) { t.setTranslation(1.0f, 0.0f, 0.0f); }, {1, 0, 0}, 2.0f, 2.0f},
        {"setTranslation vector", [&](KRTransform& t) { t.setTranslation(one); }, {1, 0, 0}, 2.0f, 2.0f},
        {"changeTranslation floats", [](KRTransform& t) { t.changeTranslation(1.0f, 0.0f, 0.0f); },
         {1, 0.0001f, 0.0001f}, 1.0f, 1.0f},
        {"changeTranslation vector", [&](KRTransform& t) { t.changeTranslation(one); }, {1, 0, 0}, 1.0f, 1.0f},
        {"setRelativeTranslation floats", [](KRTransform& t) { t.setRelativeTranslation(1.0f, 0.0f, 0.0f); },
         {2, 0, 0}, 1.0f, 2.0f},
        {"setRelativeTranslation vector", [&](KRTransform& t) { t.setRelativeTranslation(one); }, {2, 0, 0}, 2.0f,
         2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KRTransform t;
        ChangeCounter counter(t);
        c.step(t);
        c.step(t);
        EXPECT_EQ(counter.count, 2);
        EXPECT_EQ(t.getTranslationVector(), c.position);
        EXPECT_EQ(t.getMatrix(), translation(c.modelX, 0.0f, 0.0f));
        t.setScaling(1.0f, 1.0f, 1.0f);
        EXPECT_EQ(t.getMatrix(), translation(c.translationX, 0.0f, 0.0f));
    }
}

TEST(KRTransform, RotationAccumulatesAndAppliesXThenYThenZ)
{
    const float a = 0.3f;
    KRTransform twice;
    twice.setRotation(0.0f, 0.0f, a);
    twice.setRotation(0.0f, 0.0f, a);
    expectNear(twice.getMatrix(), glm::rotate(glm::mat4(1.0f), 2.0f * a, glm::vec3(0, 0, 1)));

    // Rz * Ry * Rx: the point first turns about x, then about y.
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    KRTransform ordered;
    ordered.setRotation(quarter, quarter, 0.0f);
    expectNear(apply(ordered.getMatrix(), {0, 1, 0}), {1, 0, 0});
    // A later turn applies after the earlier ones: Ry * Rx, not Rx * Ry.
    KRTransform accumulated;
    accumulated.setRotation(quarter, 0.0f, 0.0f);
    accumulated.setRotation(0.0f, quarter, 0.0f);
    expectNear(apply(accumulated.getMatrix(), {0, 1, 0}), {1, 0, 0});

    // The absolute formula: translation * rotation * scaling.
    KRTransform full;
    full.setScaling(2.0f, 2.0f, 2.0f);
    full.setRotation(0.0f, 0.0f, quarter);
    full.setTranslation(10.0f, 0.0f, 0.0f);
    expectNear(apply(full.getMatrix(), {1, 0, 0}), {10, 2, 0});
}

TEST(KRTransform, RotatedChildTurnsAboutItsCornerOnMovedAxes)
{
    auto constructorParent = std::make_shared<KRTransform>();
    KRTransform treeParent;
    treeParent.setTranslation(5.0f, 0.0f, -3.0f);
    KRTransform child(constructorParent);
    child.setDimension(glm::vec3(2.0f));
    child.setScaling(1.0f, 1.0f, 1.0f);
    child.setRotation(0.0f, 0.0f, std::numbers::pi_v<float> / 2.0f);
    child.changeTranslation(glm::vec3(1.0f, 0.0f, 0.0f));

    ChangeCounter counter(child);
    child.updateRelativeTransformation(treeParent);
    EXPECT_EQ(counter.count, 0);
    // The argument's matrix counts, not the constructor's parent.
    expectNear(apply(child.getMatrix(), {-1, 0, 0}), {5, 0, -3});
    expectNear(apply(child.getMatrix(), {1, 0, 0}), {5, 2, -3});
    // y has position 0: it turns about 0.
    expectNear(apply(child.getMatrix(), {0, 1, 0}), {4, 1, -3});
}

TEST(KRTransform, AbsoluteOperationsDropTheParentUntilTheNextRelativeOne)
{
    auto parent = std::make_shared<KRTransform>();
    parent->setTranslation(0.0f, 10.0f, 0.0f);
    KRTransform child(parent);
    child.setRelativeTranslation(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(child.getMatrix(), translation(1.0f, 10.0f, 0.0f));
    child.setScaling(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(child.getMatrix(), translation(1.0f, 0.0f, 0.0f));
    child.updateRelativeTransformation(*parent);
    EXPECT_EQ(child.getMatrix(), translation(1.0f, 10.0f, 0.0f));

    // Without a parent the relative formula leaves the argument out.
    KRTransform plain;
    plain.setRelativeTranslation(1.0f, 0.0f, 0.0f);
    plain.updateRelativeTransformation(*parent);
    EXPECT_EQ(plain.getMatrix(), translation(1.0f, 0.0f, 0.0f));
}

TEST(KRTransform, DimensionTakesEffectAtTheNextRelativeComputation)
{
    KRTransform parent;
    KRTransform t;
    t.setScaling(1.0f, 1.0f, 1.0f);
    t.setRotation(0.0f, 0.0f, std::numbers::pi_v<float>);
    t.setRelativeTranslation(1.0f, 0.0f, 0.0f);
    const glm::mat4 before = t.getMatrix();
    expectNear(apply(before, {0, 0, 0}), {1, 0, 0});
    t.setDimension(glm::vec3(4.0f, 4.0f, 4.0f));
    EXPECT_EQ(t.getMatrix(), before);
    t.updateRelativeTransformation(parent);
    // Half a turn about the corner at x = -2: the origin lands at 1 - 4.
    expectNear(apply(t.getMatrix(), {0, 0, 0}), {-3, 0, 0});
    expectNear(apply(t.getMatrix(), {-2, 0, 0}), {-1, 0, 0});
}

TEST(KRTransform, EveryMarkedOperationRaisesExactlyOneEventAfterItsMatrix)
{
    const std::vector<std::pair<std::string, std::function<void(KRTransform&)>>> marked = {
        {"setRotation", [](KRTransform& t) { t.setRotation(0.1f, 0.2f, 0.3f); }},
        {"setTranslation floats", [](KRTransform& t) { t.setTranslation(1.0f, 2.0f, 3.0f); }},
        {"changeTranslation floats", [](KRTransform& t) { t.changeTranslation(1.0f, 2.0f, 3.0f); }},
        {"setRelativeTranslation floats", [](KRTransform& t) { t.setRelativeTranslation(1.0f, 2.0f, 3.0f); }},
        {"setTranslation vector", [](KRTransform& t) { t.setTranslation(glm::vec3(1, 2, 3)); }},
        {"changeTranslation vector", [](KRTransform& t) { t.changeTranslation(glm::vec3(1, 2, 3)); }},
        {"setRelativeTranslation vector", [](KRTransform& t) { t.setRelativeTranslation(glm::vec3(1, 2, 3)); }},
        {"setScaling", [](KRTransform& t) { t.setScaling(2.0f, 3.0f, 4.0f); }},
    };
    for (const auto& [name, operation] : marked) {
        SCOPED_TRACE(name);
        auto parent = std::make_shared<KRTransform>();
        parent->setTranslation(0.0f, 5.0f, 0.0f);
        KRTransform t(parent);
        ChangeCounter counter(t);
        operation(t);
        EXPECT_EQ(counter.count, 1);
        EXPECT_EQ(counter.matrixSeen, t.getMatrix());
        EXPECT_NE(t.getMatrix(), translation(0.0f, 5.0f, 0.0f));
    }

    KRTransform parent;
    KRTransform t;
    ChangeCounter counter(t);
    t.updateRelativeTransformation(parent);
    t.setTransformation(translation(7.0f, 8.0f, 9.0f));
    t.setDimension(glm::vec3(1.0f));
    t.setId(42);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(t.getId(), 42);
    EXPECT_EQ(t.getTranslationVectorFromMatrix(), glm::vec3(7.0f, 8.0f, 9.0f));
}

}  // namespace
