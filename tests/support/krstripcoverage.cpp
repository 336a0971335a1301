#include "krstripcoverage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Interval = std::pair<double, double>;

// Where the segment a-b crosses the line at height y (half-open in y, so a
// vertex on the line is counted once).
bool crossing(const glm::vec3& a, const glm::vec3& b, double y, double& x)
{
    if ((a.y <= y) == (b.y <= y)) {
        return false;
    }
    const double t = (y - a.y) / (static_cast<double>(b.y) - a.y);
    x = a.x + t * (static_cast<double>(b.x) - a.x);
    return true;
}

std::vector<Interval> merged(std::vector<Interval> spans)
{
    std::sort(spans.begin(), spans.end());
    std::vector<Interval> result;
    for (const auto& span : spans) {
        if (!result.empty() && span.first <= result.back().second) {
            result.back().second = std::max(result.back().second, span.second);
        } else {
            result.push_back(span);
        }
    }
    return result;
}

double length(const std::vector<Interval>& spans)
{
    double sum = 0.0;
    for (const auto& span : spans) {
        sum += span.second - span.first;
    }
    return sum;
}

// Length of the common part of two sorted, disjoint interval lists.
double commonLength(const std::vector<Interval>& a, const std::vector<Interval>& b)
{
    double sum = 0.0;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const double low = std::max(a[i].first, b[j].first);
        const double high = std::min(a[i].second, b[j].second);
        if (high > low) {
            sum += high - low;
        }
        if (a[i].second < b[j].second) {
            ++i;
        } else {
            ++j;
        }
    }
    return sum;
}

} // namespace

KRStripCoverage krMeasureStripCoverage(const std::vector<std::vector<glm::vec3>>& rings,
                                       const std::vector<glm::vec3>& vertices,
                                       const std::vector<std::uint32_t>& stripIndices, int scanLines)
{
    std::vector<std::array<glm::vec3, 3>> triangles;
    std::vector<std::uint32_t> strip;
    for (const std::uint32_t index : stripIndices) {
        if (index == 0xFFFF) {
            strip.clear();
            continue;
        }
        strip.push_back(index);
        if (strip.size() >= 3 && index < vertices.size() && strip[strip.size() - 2] < vertices.size() &&
            strip[strip.size() - 3] < vertices.size()) {
            triangles.push_back({vertices[strip[strip.size() - 3]], vertices[strip[strip.size() - 2]], vertices[index]});
        }
    }

    double low = 0.0;
    double high = 0.0;
    bool any = false;
    for (const auto& ring : rings) {
        for (const auto& p : ring) {
            low = any ? std::min(low, static_cast<double>(p.y)) : p.y;
            high = any ? std::max(high, static_cast<double>(p.y)) : p.y;
            any = true;
        }
    }
    for (const auto& triangle : triangles) {
        for (const auto& p : triangle) {
            low = any ? std::min(low, static_cast<double>(p.y)) : p.y;
            high = any ? std::max(high, static_cast<double>(p.y)) : p.y;
            any = true;
        }
    }
    KRStripCoverage result;
    if (!any || high <= low) {
        return result;
    }

    const double step = (high - low) / scanLines;
    std::vector<double> xs;
    std::vector<Interval> outline;
    std::vector<Interval> covered;
    for (int line = 0; line < scanLines; ++line) {
        const double y = low + (line + 0.5) * step;
        xs.clear();
        for (const auto& ring : rings) {
            for (size_t i = 0; i < ring.size(); ++i) {
                double x = 0.0;
                if (crossing(ring[i], ring[(i + 1) % ring.size()], y, x)) {
                    xs.push_back(x);
                }
            }
        }
        std::sort(xs.begin(), xs.end());
        outline.clear();
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            outline.emplace_back(xs[i], xs[i + 1]);
        }
        covered.clear();
        double layers = 0.0;
        for (const auto& t : triangles) {
            double x[2];
            int n = 0;
            for (int e = 0; e < 3 && n < 2; ++e) {
                if (crossing(t[e], t[(e + 1) % 3], y, x[n])) {
                    ++n;
                }
            }
            if (n == 2) {
                covered.emplace_back(std::min(x[0], x[1]), std::max(x[0], x[1]));
                layers += std::abs(x[0] - x[1]);
            }
        }
        covered = merged(covered);
        const double under = length(covered);
        const double common = commonLength(merged(outline), covered);
        result.outlineArea += length(outline) * step;
        result.coveredArea += common * step;
        result.outsideArea += (under - common) * step;
        result.overlapArea += (layers - under) * step;
    }
    return result;
}
