#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

// One triangle of a picking box, in the object's local coordinates. Builders
// set w = 1.
struct Triangle {
    glm::vec4 p0{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 p1{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 p2{0.0f, 0.0f, 0.0f, 1.0f};
};

// An axis-aligned picking box kept twice: as triangles that the mouse tests
// project onto the screen, and as a flat x, y, z vertex list whose bounds
// findMinMax computes. Boxes may share both lists; the bounds are each box's
// own.
class KRAABB {
public:
    // Bounds start at 0 and the vertex list empty.
    explicit KRAABB(std::vector<Triangle> triangles);
    // A box over lists shared with other boxes: its bounds are widened from 0
    // over the vertices, as addBoxVertices would.
    KRAABB(std::shared_ptr<const std::vector<Triangle>> triangles, std::shared_ptr<const std::vector<float>> vertices);
    virtual ~KRAABB() = default;

    // Appends to the vertex list (a list shared with other boxes is copied
    // first), then widens the current bounds over it.
    virtual void addBoxVertices(const std::vector<float>& list);
    // Widens the current bounds over the stored vertices (so a box made by
    // addBoxVertices always contains the origin).
    virtual void findMinMax();
    // The exact extent of the list: bounds reset to its first vertex, then
    // widened over it. The list is not stored. An empty list changes nothing.
    virtual void findMinMax(const std::vector<float>& list);
    virtual const std::vector<Triangle>& getBoxTriangles() const;
    virtual const std::vector<float>& getBoxVertices() const;

    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;

private:
    void widen(const std::vector<float>& list);

    std::shared_ptr<const std::vector<float>> vertices_;
    std::shared_ptr<const std::vector<Triangle>> triangles_;
};

// At most this many vertices of a list take part in bounds computations.
inline constexpr size_t krMaxBoxVertices = 10923;

// The picking triangle test: projects the corners with projection * view *
// model (glm's column-major matrices), divides by |w| (a corner behind the
// camera is mirrored, not dropped) and tests the screen point (x, y)
// barycentrically. Points on an edge or corner hit; degenerate or
// not-a-number projections never do.
bool krBarycentric3D(const glm::mat4& projection, const glm::mat4& model, const glm::mat4& view,
                     const glm::vec4& p0, const glm::vec4& p1, const glm::vec4& p2,
                     const glm::vec3& point);
