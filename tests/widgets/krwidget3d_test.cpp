#include "krcamera.h"
#include "krobject.h"
#include "krtestcamera.h"
#include "krwidget3d.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void expectMatNear(const glm::mat4& actual, const glm::mat4& expected, const char* what)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << what << " " << c << "," << r;
}

// A component that records its draws instead of drawing.
class RecordingComponent : public KRMaterialObject {
public:
    RecordingComponent(const std::string& name, std::vector<std::string>& log) : KRMaterialObject(name), log_(log) {}
    void draw(Camera& camera) override
    {
        log_.push_back(name);
        lastCamera = &camera;
    }
    Camera* lastCamera = nullptr;

private:
    std::vector<std::string>& log_;
};

// A screen over a root and a camera transform, as a scene makes them.
struct ScreenFixture : ::testing::Test {
    std::shared_ptr<KRTransform> root = std::make_shared<KRTransform>();
    std::shared_ptr<KRTransform> cameraTransform = std::make_shared<KRTransform>();
    Camera camera{krTestCameraData(256, glm::vec3(0.0f, 1.0f, 20.0f))};
    KRWidget3D screen{nullptr, root, cameraTransform, camera};
    std::vector<std::string> log;

    std::shared_ptr<RecordingComponent> component(const std::string& name)
    {
        return std::make_shared<RecordingComponent>(name, log);
    }
    std::vector<std::string> shownNames() const
    {
        std::vector<std::string> names;
        for (const auto& c : screen.components) names.push_back(c->name);
        return names;
    }
    // A child of `parent` placed as the screens place theirs, entered in the tree.
    std::shared_ptr<KRTransform> child(const std::shared_ptr<KRTransform>& parent, glm::vec3 at)
    {
        auto t = std::make_shared<KRTransform>(parent);
        t->setScaling(0.5f, 0.5f, 0.5f);
        t->setRotation(0.0f, 0.4f, 0.0f);
        t->setTranslation(at);
        screen.tree->insert(parent, t);
        return t;
    }
    static glm::mat4 placed(const glm::mat4& parent, glm::vec3 at)
    {
        return parent * glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), 0.4f, glm::vec3(0, 1, 0)) *
               glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    }
};

TEST_F(ScreenFixture, NewScreenIsOffScreenWithTheCameraTransformBelowTheRoot)
{
    EXPECT_FALSE(screen.onScreen);
    EXPECT_EQ(screen.name, "KRWidget3D");
    EXPECT_TRUE(screen.components.empty());
    ASSERT_NE(screen.textureLoader, nullptr);
    EXPECT_EQ(screen.tree->root->value, root);
    std::int64_t count = -1;
    EXPECT_EQ(screen.tree->getSubTree(root, count), std::vector<std::shared_ptr<KRTransform>>{cameraTransform});
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(screen.tree->getSubTree(cameraTransform, count).empty());
}

TEST_F(ScreenFixture, ShowAndHideKeepOrderAndRemoveOnlyTheFirstSameObject)
{
    const auto a = component("a");
    const auto b = component("b");
    const auto c = component("c");
    const auto twin = component("a");  // same name, other object

    struct Step {
        char op;  // 's' show, 'h' hide
        std::shared_ptr<RecordingComponent> target;
        std::vector<std::string> after;
    };
    const std::vector<Step> steps{
        {'h', a, {}},  // hiding from an empty list
        {'s', a, {"a"}},
        {'s', b, {"a", "b"}},
        {'s', a, {"a", "b", "a"}},  // shown twice
        {'h', c, {"a", "b", "a"}},  // not in the list
        {'h', twin, {"a", "b", "a"}},  // equal name is not the same object
        {'h', a, {"b", "a"}},  // only the first entry
        {'s', c, {"b", "a", "c"}},
        {'h', a, {"b", "c"}},
        {'h', a, {"b", "c"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.op == 's') screen.showComponent(step.target);
        else screen.hideComponent(step.target.get());
        EXPECT_EQ(shownNames(), step.after) << "after step " << i;
    }
    EXPECT_EQ(screen.components[1], c);
}

TEST_F(ScreenFixture, DrawsEveryEntryInListOrderWithTheScreensCamera)
{
    const auto a = component("a");
    const auto b = component("b");
    screen.showComponent(b);
    screen.showComponent(a);
    screen.showComponent(b);
    screen.draw();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(a->lastCamera, &camera);
    EXPECT_EQ(b->lastCamera, &camera);

    log.clear();
    screen.hideComponent(b.get());
    screen.hideComponent(b.get());
    screen.draw();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(ScreenFixture, AddToScreenReplacesEveryTransformBelowTheCameraDepthFirst)
{
    const auto first = child(cameraTransform, {-0.5f, 0.3f, -1.0f});
    const auto inner = child(first, {0.7f, 0.0f, 1.0f});
    const auto innermost = child(inner, {0.0f, 0.0f, 0.5f});
    const auto second = child(cameraTransform, {0.485f, -0.35f, -1.0f});

    // The camera has moved since the transforms were made.
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, -2.0f, 7.0f)) *
                           glm::rotate(glm::mat4(1.0f), 0.3f, glm::vec3(0, 1, 0));
    cameraTransform->setTransformation(view);
    const glm::mat4 before = inner->getMatrix();

    screen.addToScreen();
    EXPECT_TRUE(screen.onScreen);
    ASSERT_NE(inner->getMatrix(), before);
    const glm::mat4 firstAt = placed(view, {-0.5f, 0.3f, -1.0f});
    const glm::mat4 innerAt = placed(firstAt, {0.7f, 0.0f, 1.0f});
    expectMatNear(first->getMatrix(), firstAt, "first");
    // Each level is placed from its parent's new matrix.
    expectMatNear(inner->getMatrix(), innerAt, "inner");
    expectMatNear(innermost->getMatrix(), placed(innerAt, {0.0f, 0.0f, 0.5f}), "innermost");
    expectMatNear(second->getMatrix(), placed(view, {0.485f, -0.35f, -1.0f}), "second");
}

TEST_F(ScreenFixture, UpdateChildrenReplacesOnlyBelowTheGivenTransform)
{
    const auto pressed = child(cameraTransform, {1.0f, 0.0f, 0.0f});
    const auto below = child(pressed, {0.0f, 0.0f, 1.0f});
    const auto sibling = child(cameraTransform, {2.0f, 0.0f, 0.0f});
    const glm::mat4 siblingBefore = sibling->getMatrix();
    const glm::mat4 pressedBefore = pressed->getMatrix();

    pressed->setTransformation(glm::translate(glm::mat4(1.0f), glm::vec3(5.0f, 5.0f, 5.0f)));
    screen.updateChildren(pressed);
    expectMatNear(below->getMatrix(), placed(pressed->getMatrix(), {0.0f, 0.0f, 1.0f}), "below");
    EXPECT_EQ(sibling->getMatrix(), siblingBefore);

    // A transform that is not in the tree changes nothing.
    pressed->setTransformation(pressedBefore);
    screen.updateChildren(std::make_shared<KRTransform>());
    expectMatNear(below->getMatrix(), placed(glm::translate(glm::mat4(1.0f), glm::vec3(5.0f)), {0.0f, 0.0f, 1.0f}),
                  "below, untouched");
}

TEST_F(ScreenFixture, RemoveFromScreenKeepsTheComponentsAndAnyOrderWorks)
{
    const auto a = component("a");
    screen.showComponent(a);
    screen.removeFromScreen();  // not shown yet
    EXPECT_FALSE(screen.onScreen);
    screen.addToScreen();
    screen.addToScreen();
    EXPECT_TRUE(screen.onScreen);
    a->hit = true;
    screen.removeFromScreen();
    EXPECT_FALSE(screen.onScreen);
    ASSERT_EQ(screen.components.size(), 1u);
    EXPECT_EQ(screen.components[0], a);
    EXPECT_TRUE(a->hit);
}

}  // namespace
