// The walk that cuts the glyph polygon along its diagonals into closed
// sub-polygons, and the triangle strip of each sub-polygon.

#include "krfont.h"

#include "krgeometricfunctions.h"

#include <cmath>

namespace {

// Steps after which the walk gives up; an unfinished loop is dropped.
constexpr int kWalkStepLimit = 1515;

// Unsigned angle in [0, pi] between x's direction and e reversed, rounded
// from extended to double to single precision. Smaller is a sharper turn.
float turningAngle(const KREdge& x, const KREdge& e)
{
    const float c = krCosine(x.p2 - x.p1, e.p1 - e.p2);
    return static_cast<float>(static_cast<double>(krAngleOfCosine(c)));
}

inline glm::vec3 flat(const glm::vec3& p) { return glm::vec3(p.x, p.y, 0.0f); }

template <typename List>
inline void removeAt(List& list, std::uint64_t index)
{
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

// Finds the first diagonal that starts where current ends, skipping current reversed so the walk
// does not turn straight back. On success current and index are updated.
bool Character3D::_findKREdgeInDiagonals(KREdge& current, std::uint64_t& index, const std::vector<KREdge>& diagonals)
{
    for (std::size_t i = 0; i < diagonals.size(); ++i) {
        const KREdge& d = diagonals[i];
        if (d.p1 == current.p2 && !(d.p2 == current.p1)) {
            current = d;
            index = i;
            return true;
        }
    }
    return false;
}

// Finds the first outline edge that starts where current ends; unlike the diagonal search, there
// is no reverse check.
bool Character3D::_findKREdgeInKREdges(KREdge& current, std::uint64_t& index, const std::vector<KREdge>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].p1 == current.p2) {
            current = list[i];
            index = i;
            return true;
        }
    }
    return false;
}

// Walks copies of the outline edges and diagonals and removes every edge it takes. Once the path
// returns to its start point, the loop is closed and handed to _findSmallestAngle. afterDiagonal
// makes the walk prefer an outline edge right after crossing a diagonal.
void Character3D::detachPolygon(const std::vector<KREdge>& diagonalList)
{
    std::vector<KREdge> remainingEdges = edges;
    std::vector<KREdge> remainingDiagonals = diagonalList;
    if (remainingEdges.empty())
        return;

    std::vector<KREdge> loop;
    std::int32_t stripCounter = -1;
    KREdge current;
    KREdge previous; // the edge current before the step, for lastWalkEdges
    bool closed = false;
    bool afterDiagonal = false;
    std::uint64_t index = 0;

    // Moves the edge at position at of the list to the loop; it becomes current.
    auto take = [&](std::vector<KREdge>& list, std::uint64_t at) {
        current = list[at];
        removeAt(list, at);
        loop.push_back(current);
    };
    take(remainingEdges, 0);
    KREdge start = current;

    for (int step = 0; step < kWalkStepLimit && (!remainingEdges.empty() || !remainingDiagonals.empty()); ++step) {
        if (closed) {
            if (!loop.empty())
                _findSmallestAngle(loop, stripCounter);
            loop.clear();
            if (!remainingEdges.empty()) {
                take(remainingEdges, 0);
                start = current;
                closed = false;
                afterDiagonal = false;
            }
        } else if (afterDiagonal) {
            KREdge found = current;
            if (_findKREdgeInKREdges(found, index, remainingEdges)) {
                take(remainingEdges, index);
                afterDiagonal = false;
            } else if (_findKREdgeInDiagonals(found, index, remainingDiagonals)) {
                take(remainingDiagonals, index);
            }
        } else {
            KREdge d1 = current;
            KREdge e = current;
            // The first candidate diagonal is removed at once. If a second one also leaves here,
            // the one that is not chosen goes back to the end of the list.
            if (_findKREdgeInDiagonals(d1, index, remainingDiagonals)) {
                removeAt(remainingDiagonals, index);
                KREdge d2 = current;
                if (_findKREdgeInDiagonals(d2, index, remainingDiagonals)) {
                    // the sharper turn back towards current; d1 on equal angles
                    if (turningAngle(d1, current) > turningAngle(d2, current)) {
                        removeAt(remainingDiagonals, index);
                        remainingDiagonals.push_back(d1);
                        d1 = d2;
                    }
                    loop.push_back(d1);
                    current = d1;
                    afterDiagonal = true;
                } else {
                    loop.push_back(d1);
                    current = d1;
                    afterDiagonal = true;
                    // look ahead: the last diagonal leaving d1's end, not d1 reversed
                    std::size_t lookAhead = remainingDiagonals.size();
                    // The look-ahead searches from the end of the list, so the last matching
                    // diagonal wins.
                    for (std::size_t i = remainingDiagonals.size(); i-- > 0;) {
                        const KREdge& l = remainingDiagonals[i];
                        if (l.p1 == d1.p2 && !(l.p2 == d1.p1)) {
                            lookAhead = i;
                            break;
                        }
                    }
                    if (lookAhead < remainingDiagonals.size()) {
                        KREdge outline = d1;
                        if (_findKREdgeInKREdges(outline, index, remainingEdges)) {
                            // the outline edge when it turns sharper and the
                            // shortcut past d1 stays clear of the outline
                            if (turningAngle(outline, d1) < turningAngle(remainingDiagonals[lookAhead], d1) &&
                                !isSegmentIntersectAnyKREdge(KREdge{d1.p1, outline.p2}, edges))
                                take(remainingEdges, index);
                            else
                                take(remainingDiagonals, lookAhead);
                            afterDiagonal = false;
                        } else {
                            take(remainingDiagonals, lookAhead);
                        }
                    }
                }
            } else if (_findKREdgeInKREdges(e, index, remainingEdges)) {
                take(remainingEdges, index);
                afterDiagonal = false;
            }
        }

        // The final loop is emitted here because the for condition ends the walk as soon as both
        // lists are empty.
        if (current.p2 == start.p1) {
            closed = true;
            if (remainingEdges.empty() && remainingDiagonals.empty() && !loop.empty())
                _findSmallestAngle(loop, stripCounter);
        }
        // Overwritten at every step, so after the walk this holds the last two edges, flattened to
        // z = 0.
        lastWalkEdges = {flat(previous.p1), flat(previous.p2), flat(current.p1), flat(current.p2)};
        previous = current;
    }
}

// Finds the sharpest turn between edge i and edge i + 1 and starts the strip at their shared
// corner, loop[i].p2. best starts at 2pi, above any angle, so the first angle is always taken; on
// ties the earliest index wins.
void Character3D::_findSmallestAngle(const std::vector<KREdge>& loop, std::int32_t& stripCounter)
{
    const std::size_t n = loop.size();
    float best = 2.0f * 3.14159265358979323846f;
    std::int32_t sharpest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float angle = turningAngle(loop[i], loop[(i + 1) % n]);
        if (angle < best) {
            best = angle;
            sharpest = static_cast<std::int32_t>(i);
        }
    }
    std::vector<std::int32_t> indices;
    const std::vector<glm::vec3> strip = _makeStrip(loop, sharpest, indices, stripCounter);
    frontVertices.insert(frontVertices.end(), strip.begin(), strip.end());
    for (const std::int32_t index : indices)
        stripIndices.push_back(static_cast<std::uint32_t>(index));
}

// Emits each corner once in zigzag order around start, forming a triangle strip. Example: with n =
// 5 and start 2, the offsets are 0, 1, -1, 2, -2, giving corners 2, 3, 1, 4, 0.
std::vector<glm::vec3> Character3D::_makeStrip(const std::vector<KREdge>& loop, std::int32_t start,
                                               std::vector<std::int32_t>& indices, std::int32_t& stripCounter)
{
    const std::int64_t n = static_cast<std::int64_t>(loop.size());
    std::vector<glm::vec3> strip;
    strip.reserve(loop.size());
    // The double modulo wraps negative indices: i = -1 with n = 5 gives 4.
    auto corner = [&](std::int64_t i) { return loop[static_cast<std::size_t>(((i % n) + n) % n)].p2; };
    for (std::int64_t k = 0; k < n; ++k) {
        // s, s + 1, s - 1, s + 2, s - 2, ...
        const std::int64_t offset = (k % 2 == 1) ? (k + 1) / 2 : -(k / 2);
        strip.push_back(corner(start + offset));
        // stripCounter carries across loops and starts at -1, so the indices count positions in
        // frontVertices, which receives the strips in the same order.
        indices.push_back(++stripCounter);
    }
    indices.push_back(static_cast<std::int32_t>(krStripRestart));
    return strip;
}
