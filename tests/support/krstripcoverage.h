#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// How well triangle strips fill an outline, measured on horizontal scan lines
// (areas in the outline's units squared). The outline is a set of closed
// rings filled by the even-odd rule; the strips are vertices with indices,
// 0xFFFF ending each strip.
struct KRStripCoverage {
    double outlineArea = 0.0; // inside the outline
    double coveredArea = 0.0; // inside the outline and under a triangle
    double outsideArea = 0.0; // under a triangle, outside the outline
    double overlapArea = 0.0; // covered by more than one triangle (counted once per extra layer)

    double coveredShare() const { return outlineArea > 0.0 ? coveredArea / outlineArea : 1.0; }
    double outsideShare() const { return outlineArea > 0.0 ? outsideArea / outlineArea : 0.0; }
};

KRStripCoverage krMeasureStripCoverage(const std::vector<std::vector<glm::vec3>>& rings,
                                       const std::vector<glm::vec3>& vertices,
                                       const std::vector<std::uint32_t>& stripIndices, int scanLines = 1000);
