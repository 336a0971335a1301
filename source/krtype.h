#pragma once

// Vertex and edge records of the glyph triangulation, and the ordered vertex
// set that the sweep keeps its vertices in.

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

// The class a vertex is given by the classification. The words ("start",
// "split", ...) are the data; the enum is what the search loops compare.
enum class KRVertexType : std::uint8_t {
    None,  // no class yet (the empty word)
    Start,
    End,
    Split,
    Merge,
    Regular,
    Convex,
    Dormant,
    Cross,
};

// "start", "end", "split", "merge", "regular", "convex", "dormant", "cross",
// or the empty word for None.
std::string_view krVertexTypeWord(KRVertexType type);
// The type of a word; None for the empty word or any unknown word.
KRVertexType krVertexTypeFromWord(std::string_view word);

inline constexpr float krNaN = std::numeric_limits<float>::quiet_NaN();

// A classified outline vertex. Its order is the sweep order: higher y first,
// then smaller x; type and contour are ignored.
struct KRVertice {
    glm::vec3 position{krNaN, krNaN, krNaN};
    KRVertexType vertexType = KRVertexType::None;
    std::uint64_t contourIndex = 0;
};

// True when a comes before b in the sweep (a.y > b.y, or the same y and a.x < b.x).
inline bool operator<(const KRVertice& a, const KRVertice& b)
{
    return a.position.y > b.position.y || (a.position.y == b.position.y && a.position.x < b.position.x);
}

// The same record ordered left first: smaller x, then higher y.
struct KRLeftPriorityVertice {
    glm::vec3 position{krNaN, krNaN, krNaN};
    KRVertexType vertexType = KRVertexType::None;
    std::uint64_t contourIndex = 0;
};

inline bool operator<(const KRLeftPriorityVertice& a, const KRLeftPriorityVertice& b)
{
    return a.position.x < b.position.x || (a.position.x == b.position.x && a.position.y > b.position.y);
}

// A directed segment from p1 to p2 (outline edges, diagonals, walk edges).
struct KREdge {
    glm::vec3 p1{krNaN, krNaN, krNaN};
    glm::vec3 p2{krNaN, krNaN, krNaN};
};

// Exact comparison of both end points, all three components.
inline bool operator==(const KREdge& a, const KREdge& b) { return a.p1 == b.p1 && a.p2 == b.p2; }

// A set of vertices in sweep order. Two vertices with the same x and y are
// the same element: inserting one that is present keeps the present one.
// Kept as a sorted array: the sets hold a few hundred vertices at most and
// are scanned far more often than changed.
class KRVerticeSet {
public:
    using const_iterator = std::vector<KRVertice>::const_iterator;

    KRVerticeSet() = default;
    // Inserts the list's elements in list order.
    explicit KRVerticeSet(const std::vector<KRVertice>& list);

    // False when an element with the same x and y is present (it stays unchanged).
    bool insert(const KRVertice& vertex);
    // Removes the element with the key's x and y; false when there is none.
    bool remove(const KRVertice& key);
    bool contains(const KRVertice& key) const;

    // The first element in sweep order; the set must not be empty.
    const KRVertice& first() const;
    void removeFirst();

    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }

private:
    std::vector<KRVertice> elements_;
};
