/*
 * Keeps picking boxes as lists shared through shared_ptr to const, plus six bounds that belong to
 * each box alone, and tests a screen point against a projected triangle. Every bounds update goes
 * through widen, which can only grow the bounds, so findMinMax(list) resets them first when an
 * exact extent is wanted.
 */
#include "krboundingvolumes.h"

#include <cmath>
#include <utility>

namespace {

// One empty list for every box made without vertices.
const std::shared_ptr<const std::vector<float>>& noVertices()
{
    // A function-local static made on first use, so every box built from triangles alone shares
    // this one empty list.
    static const auto empty = std::make_shared<const std::vector<float>>();
    return empty;
}

} // namespace

KRAABB::KRAABB(std::vector<Triangle> triangles)
    : vertices_(noVertices()), triangles_(std::make_shared<const std::vector<Triangle>>(std::move(triangles)))
{
}

KRAABB::KRAABB(std::shared_ptr<const std::vector<Triangle>> triangles, std::shared_ptr<const std::vector<float>> vertices)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles))
{
    findMinMax();
}

void KRAABB::addBoxVertices(const std::vector<float>& list)
{
    // Builds a new list, so boxes sharing the old one keep it unchanged: 6 old floats plus 3 new
    // give this box a 9-float list, while the other boxes still see 6.
    auto grown = std::make_shared<std::vector<float>>();
    grown->reserve(vertices_->size() + list.size());
    grown->insert(grown->end(), vertices_->begin(), vertices_->end());
    grown->insert(grown->end(), list.begin(), list.end());
    vertices_ = std::move(grown);
    findMinMax();
}

void KRAABB::findMinMax()
{
    widen(*vertices_);
}

void KRAABB::findMinMax(const std::vector<float>& list)
{
    if (list.size() < 3) {
        return;
    }
    minX = maxX = list[0];
    minY = maxY = list[1];
    minZ = maxZ = list[2];
    widen(list);
}

const std::vector<Triangle>& KRAABB::getBoxTriangles() const
{
    return *triangles_;
}

const std::vector<float>& KRAABB::getBoxVertices() const
{
    return *vertices_;
}

// Strict comparisons: a NaN coordinate changes no bound.
void KRAABB::widen(const std::vector<float>& list)
{
    // n counts whole vertices, and a trailing one or two floats are skipped, so a list of 7 floats
    // gives 2 vertices.
    for (size_t i = 0, n = 0; i + 3 <= list.size() && n < krMaxBoxVertices; i += 3, ++n) {
        const float x = list[i];
        const float y = list[i + 1];
        const float z = list[i + 2];
        if (minX > x) minX = x;
        if (maxX < x) maxX = x;
        if (minY > y) minY = y;
        if (maxY < y) maxY = y;
        if (minZ > z) minZ = z;
        if (maxZ < z) maxZ = z;
    }
}

namespace {

glm::vec2 project(const glm::mat4& m, const glm::vec4& corner)
{
    glm::vec4 c = m * corner;
    // Scaling to unit length leaves x/w and y/w unchanged, and a zero vector stays as it is.
    const float length = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + c.w * c.w);
    if (length != 0.0f) {
        c /= length;
    }
    const float w = std::fabs(c.w);
    return {c.x / w, c.y / w};
}

} // namespace

bool krBarycentric3D(const glm::mat4& projection, const glm::mat4& model, const glm::mat4& view,
                     const glm::vec4& p0, const glm::vec4& p1, const glm::vec4& p2,
                     const glm::vec3& point)
{
    const glm::mat4 m = projection * view * model;
    const glm::vec2 a = project(m, p0);
    const glm::vec2 b = project(m, p1);
    const glm::vec2 c = project(m, p2);

    const glm::vec2 ab = b - a;
    const glm::vec2 ac = c - a;
    const glm::vec2 ap = glm::vec2(point.x, point.y) - a;
    const float bb = glm::dot(ab, ab);
    const float bc = glm::dot(ab, ac);
    const float cc = glm::dot(ac, ac);
    // denom is zero when the three projected corners lie on one line.
    const float denom = bb * cc - bc * bc;
    if (denom == 0.0f || std::isnan(denom)) {
        return false;
    }
    // eB and eC are the dual basis of ab and ac, so v and w are ap's coordinates along ab and ac.
    // For example, a = (0, 0), b = (1, 0), c = (0, 1) and point (0.25, 0.25) give v = w = 0.25 and
    // u = 0.5, which is a hit.
    const glm::vec2 eB = (cc / denom) * ab - (bc / denom) * ac;
    const glm::vec2 eC = (bb / denom) * ac - (bc / denom) * ab;
    const float v = glm::dot(eB, ap);
    const float w = glm::dot(eC, ap);
    const float u = 1.0f - v - w;
    // A weight that is not a number (a corner projected to infinity) misses.
    return v >= 0.0f && w >= 0.0f && u >= 0.0f;
}
