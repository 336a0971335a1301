#pragma once

#include "krcontainer.h"
#include "krtransform.h"

// Recomputes the transforms below `parent` in `tree`, depth first: each child
// in insertion order gets updateRelativeTransformation with its tree parent,
// then its own children follow before the next sibling. Starts at the first
// node (pre-order) that holds `parent`; a parent not in the tree does nothing.
// Raises no events and allocates nothing.
void krUpdateSubtree(const KRTransformTree& tree, const KRTransform& parent);
