#include "krtransformtree.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>

namespace {

void expectNear(const glm::mat4& actual, const glm::mat4& expected)
{
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "row " << r << " column " << c;
        }
    }
}

// root -> a -> b, root -> c; d is a child of a that was never entered.
struct Family {
    static std::shared_ptr<KRTransform> placedRoot()
    {
        auto t = std::make_shared<KRTransform>();
        t->changeTranslation(1.0f, 2.0f, 3.0f);
        return t;
    }

    Family()
    {
        a->setRelativeTranslation(0.5f, 0.0f, 0.0f);
        b->setRelativeTranslation(0.0f, 0.25f, 0.0f);
        c->setRelativeTranslation(0.0f, 0.0f, -2.0f);
        d->setRelativeTranslation(4.0f, 0.0f, 0.0f);
        // Each made while its parent stood elsewhere: bring them in line.
        a->updateRelativeTransformation(*root);
        b->updateRelativeTransformation(*a);
        c->updateRelativeTransformation(*root);
        d->updateRelativeTransformation(*a);
        tree.insert(root, a);
        tree.insert(a, b);
        tree.insert(root, c);
    }
    std::shared_ptr<KRTransform> root = placedRoot();
    std::shared_ptr<KRTransform> a = std::make_shared<KRTransform>(root);
    std::shared_ptr<KRTransform> b = std::make_shared<KRTransform>(a);
    std::shared_ptr<KRTransform> c = std::make_shared<KRTransform>(root);
    std::shared_ptr<KRTransform> d = std::make_shared<KRTransform>(a);
    KRTransformTree tree{root};
};

TEST(KRUpdateSubtree, EveryDescendantFollowsItsMovedAncestorThroughTheTree)
{
    Family f;
    // Each local placement is its matrix under the parent's matrix of now.
    const glm::mat4 localA = glm::inverse(f.root->getMatrix()) * f.a->getMatrix();
    const glm::mat4 localB = glm::inverse(f.a->getMatrix()) * f.b->getMatrix();
    const glm::mat4 localC = glm::inverse(f.root->getMatrix()) * f.c->getMatrix();
    const glm::mat4 dBefore = f.d->getMatrix();

    f.root->changeTranslation(-3.0f, 5.0f, 7.0f);
    f.root->setRotation(0.0f, 0.0f, 0.5f);
    krUpdateSubtree(f.tree, *f.root);

    expectNear(f.a->getMatrix(), f.root->getMatrix() * localA);
    // The grandchild is placed from its parent's new matrix: parents first.
    expectNear(f.b->getMatrix(), f.root->getMatrix() * localA * localB);
    expectNear(f.c->getMatrix(), f.root->getMatrix() * localC);
    // Not in the tree: not reached.
    expectNear(f.d->getMatrix(), dBefore);
}

TEST(KRUpdateSubtree, StartsBelowTheGivenNodeAndIgnoresTransformsOutsideTheTree)
{
    Family f;
    const glm::mat4 cBefore = f.c->getMatrix();
    const glm::mat4 localB = glm::inverse(f.a->getMatrix()) * f.b->getMatrix();

    f.root->changeTranslation(9.0f, 9.0f, 9.0f);
    f.a->setRelativeTranslation(0.0f, 1.0f, 0.0f);
    krUpdateSubtree(f.tree, *f.a);
    expectNear(f.b->getMatrix(), f.a->getMatrix() * localB);
    expectNear(f.c->getMatrix(), cBefore);  // a sibling branch stays

    const glm::mat4 bNow = f.b->getMatrix();
    KRTransform stranger;
    krUpdateSubtree(f.tree, stranger);
    krUpdateSubtree(f.tree, *f.d);
    expectNear(f.b->getMatrix(), bNow);
}

} // namespace
