#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// An n-ary tree of values searched by identity, depth first in pre-order.
// V is a reference type (std::shared_ptr or a pointer): two values are the
// same when they refer to the same object; a null value matches a node that
// holds null. The tree owns its nodes, not the values. A value may occur in
// more than one node; searches find the first in pre-order.
template <class V>
class OakTree {
public:
    class Node {
    public:
        explicit Node(V nodeValue, Node* parentNode = nullptr)
            : parent(parentNode), value(std::move(nodeValue))
        {
        }

        // Child nodes in insertion order, and their values in parallel.
        std::vector<std::unique_ptr<Node>> children;
        // The node this one was inserted under; null for the root and for
        // nodes put under the root because their parent was not found.
        Node* parent = nullptr;
        V value;
        std::vector<V> childValues;
    };

    explicit OakTree(V rootValue = V{}) : root(std::make_unique<Node>(std::move(rootValue))) {}
    virtual ~OakTree() = default;
    OakTree(const OakTree&) = delete;
    OakTree& operator=(const OakTree&) = delete;

    // Enters child under parent (under the root when parent is null). Does
    // nothing when child already is the parent's node or below it. A parent
    // that is not in the tree puts child under the root without a parent
    // link, and then without a duplicate test.
    virtual void insert(const V& parent, const V& child)
    {
        Node* target = parent == nullptr ? root.get() : find(root.get(), parent);
        if (target != nullptr) {
            if (find(target, child) != nullptr) {
                return;
            }
            append(*target, child, target);
        } else {
            append(*root, child, nullptr);
        }
    }

    // Detaches the first node of value with its whole subtree, and drops every
    // entry holding value from its parent's lists. The root and nodes without
    // a parent link stay.
    virtual void remove(const V& value)
    {
        Node* node = find(root.get(), value);
        if (node == nullptr || node->parent == nullptr) {
            return;
        }
        node->children.clear();
        node->childValues.clear();
        Node& parent = *node->parent;
        // New lists, so nothing a caller holds is edited in place; this also
        // releases node itself.
        std::vector<std::unique_ptr<Node>> children;
        std::vector<V> childValues;
        for (size_t i = 0; i < parent.children.size(); ++i) {
            if (!(parent.childValues[i] == value)) {
                children.push_back(std::move(parent.children[i]));
                childValues.push_back(parent.childValues[i]);
            }
        }
        parent.children = std::move(children);
        parent.childValues = std::move(childValues);
    }

    // Empties the root's lists; the root and its value stay.
    virtual void clear()
    {
        root->children.clear();
        root->childValues.clear();
    }

    // The direct children's values of the first node of value, in insertion
    // order, with their number in count. A value not in the tree gives an
    // empty list and leaves count unchanged. The list is a copy: later changes
    // to the tree do not reach it.
    virtual std::vector<V> getSubTree(const V& value, std::int64_t& count) const
    {
        const Node* node = find(root.get(), value);
        if (node == nullptr) {
            return {};
        }
        count = static_cast<std::int64_t>(node->childValues.size());
        return node->childValues;
    }

    std::unique_ptr<Node> root;

private:
    static void append(Node& target, const V& child, Node* parentLink)
    {
        target.children.push_back(std::make_unique<Node>(child, parentLink));
        target.childValues.push_back(child);
    }

    static Node* find(Node* node, const V& value)
    {
        if (node->value == value) {
            return node;
        }
        for (const auto& child : node->children) {
            if (Node* found = find(child.get(), value)) {
                return found;
            }
        }
        return nullptr;
    }
};

class KRTransform;
// The scene graph: a tree of shared transforms.
using KRTransformTree = OakTree<std::shared_ptr<KRTransform>>;
