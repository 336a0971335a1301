/*
 * Tests the transform tree. insert links a value under the first node holding the parent in
 * pre-order, or under the root when the parent is null. It refuses a value already at or below
 * that parent. An unknown parent also puts the value under the root, but unlinked. getSubTree
 * returns a copy of a node's direct children and writes the count only when the value is found.
 * remove takes the first matching node out with its subtree, clear empties the root, and the root
 * itself is never removed.
 */
#include "krcontainer.h"
#include "krtransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Ref = std::shared_ptr<KRTransform>;
using List = std::vector<Ref>;

Ref make()
{
    return std::make_shared<KRTransform>();
}

class OakTreeTest : public ::testing::Test {
protected:
    // The direct children of v; count starts at a marker that shows whether
    // it was written.
    List children(const Ref& v, std::int64_t* countOut = nullptr)
    {
        std::int64_t count = -7;
        List result = tree.getSubTree(v, count);
        if (countOut != nullptr) {
            *countOut = count;
        }
        return result;
    }

    Ref root = make();
    KRTransformTree tree{root};
    Ref a = make();
    Ref b = make();
    Ref x = make();
    Ref y = make();
};

TEST_F(OakTreeTest, InsertUnderNullOrAPresentParentLinksTheNode)
{
    // A null parent means the root, and the node is linked as if it had been inserted under the
    // root.
    tree.insert(nullptr, a);
    tree.insert(root, b);
    tree.insert(a, x);
    tree.insert(a, y);
    std::int64_t count = 0;
    EXPECT_EQ(children(root, &count), (List{a, b}));
    EXPECT_EQ(count, 2);
    // Only the direct children, in insertion order.
    EXPECT_EQ(children(a), (List{x, y}));
    // Linked to its parent: remove works.
    tree.remove(a);
    EXPECT_EQ(children(root), (List{b}));
}

TEST_F(OakTreeTest, MissingParentPutsTheChildUnderTheRootWithoutALink)
{
    const Ref stranger = make();
    // stranger is not in the tree, so x goes under the root unlinked, and the second insert adds
    // it again.
    tree.insert(stranger, x);
    tree.insert(stranger, x);
    // No duplicate test in this case.
    EXPECT_EQ(children(root), (List{x, x}));
    tree.remove(x);
    // Unlinked entries are not found by remove.
    EXPECT_EQ(children(root), (List{x, x}));
    EXPECT_EQ(children(stranger), List{});
}

TEST_F(OakTreeTest, InsertingANodeUnderItselfOrItsAncestorChangesNothing)
{
    tree.insert(root, a);
    tree.insert(a, x);
    tree.insert(x, y);
    // Each of these four inserts names a value that is the parent itself or is already at or below
    // the parent.
    tree.insert(a, a);
    tree.insert(a, y);
    tree.insert(root, y);
    tree.insert(a, x);
    EXPECT_EQ(children(root), (List{a}));
    EXPECT_EQ(children(a), (List{x}));
    EXPECT_EQ(children(x), (List{y}));
}

TEST_F(OakTreeTest, ValueElsewhereGetsASecondNodeAndSearchFindsTheFirstInPreOrder)
{
    tree.insert(root, a);
    tree.insert(root, b);
    tree.insert(a, x);
    tree.insert(x, y);
    // x lives under a, not under b, so b gets a second node holding x.
    tree.insert(b, x);
    EXPECT_EQ(children(b), (List{x}));
    // The first x in pre-order is the one under a, with y below it.
    EXPECT_EQ(children(x), (List{y}));
    const Ref z = make();
    // z attaches to the first x found in pre-order, the one under a.
    tree.insert(x, z);
    EXPECT_EQ(children(x), (List{y, z}));

    // Removing x takes the first node with its subtree; the second x is found next.
    tree.remove(x);
    EXPECT_EQ(children(a), List{});
    std::int64_t count = -1;
    // y left with x's subtree, so the search finds nothing and count keeps the marker -7.
    EXPECT_EQ(children(y, &count), List{});
    EXPECT_EQ(count, -7);
    EXPECT_EQ(children(x, &count), List{});
    // The second x is found with no children, so count is written as 0.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(children(b), (List{x}));
}

TEST_F(OakTreeTest, RemoveDropsEveryEntryOfTheValueFromItsParent)
{
    tree.insert(nullptr, x);
    // This x is unlinked, yet remove drops it too, because the first x is linked to the root and
    // every root entry equal to x goes.
    tree.insert(make(), x);
    tree.insert(nullptr, a);
    EXPECT_EQ(children(root), (List{x, x, a}));
    tree.remove(x);
    EXPECT_EQ(children(root), (List{a}));
}

TEST_F(OakTreeTest, RemoveOfTheRootOrAnUnknownValueChangesNothing)
{
    tree.insert(root, a);
    tree.remove(root);
    tree.remove(make());
    EXPECT_EQ(children(root), (List{a}));
}

TEST_F(OakTreeTest, ListFromGetSubTreeStaysValidAfterRemove)
{
    tree.insert(root, a);
    tree.insert(root, b);
    tree.insert(root, x);
    tree.insert(b, y);
    const List before = children(root);
    size_t visited = 0;
    for (const Ref& child : before) {
        // Removing while iterating, as a change handler may.
        tree.remove(b);
        EXPECT_NE(child, nullptr);
        ++visited;
    }
    EXPECT_EQ(visited, 3u);
    EXPECT_EQ(before, (List{a, b, x}));
    EXPECT_EQ(children(root), (List{a, x}));
}

TEST_F(OakTreeTest, ClearEmptiesTheRootButKeepsItsValue)
{
    tree.insert(root, a);
    tree.insert(a, x);
    tree.clear();
    std::int64_t count = -1;
    EXPECT_EQ(children(root, &count), List{});
    EXPECT_EQ(count, 0);
    EXPECT_EQ(children(a, &count), List{});
    // a was dropped by clear, so it is not found and count stays at the marker.
    EXPECT_EQ(count, -7);
    tree.insert(root, b);
    EXPECT_EQ(children(root), (List{b}));
}

TEST(OakTree, NullRootValueMatchesANullSearch)
{
    KRTransformTree tree(nullptr);
    const Ref a = make();
    const Ref x = make();
    tree.insert(nullptr, a);
    tree.insert(a, x);
    std::int64_t count = -1;
    // The null search matches the root, whose value is null, and lists its children.
    EXPECT_EQ(tree.getSubTree(nullptr, count), (List{a}));
    EXPECT_EQ(count, 1);
    tree.remove(a);
    EXPECT_EQ(tree.getSubTree(nullptr, count), List{});
    // x left together with a.
    EXPECT_EQ(tree.getSubTree(x, count), List{});
}

}  // namespace
