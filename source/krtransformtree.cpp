#include "krtransformtree.h"

namespace {

const KRTransformTree::Node* findNode(const KRTransformTree::Node& node, const KRTransform* value)
{
    if (node.value.get() == value) {
        return &node;
    }
    for (const auto& child : node.children) {
        if (const auto* found = findNode(*child, value)) {
            return found;
        }
    }
    return nullptr;
}

void updateBelow(const KRTransformTree::Node& node, const KRTransform& parent)
{
    // updateRelativeTransformation raises nothing, so the tree cannot change
    // during the walk.
    for (const auto& child : node.children) {
        if (child->value) {
            child->value->updateRelativeTransformation(parent);
            if (!child->children.empty()) {
                updateBelow(*child, *child->value);
            }
        }
    }
}

} // namespace

void krUpdateSubtree(const KRTransformTree& tree, const KRTransform& parent)
{
    if (!tree.root) {
        return;
    }
    if (const auto* node = findNode(*tree.root, &parent)) {
        updateBelow(*node, parent);
    }
}
