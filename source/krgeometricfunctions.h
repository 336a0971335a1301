#pragma once

// Low-level 2D tests of the glyph triangulation: segment intersection, the
// even-odd inside test, the crossing test for diagonals and the nearest-vertex
// searches that choose the other end of a new diagonal. All work in the x-y
// plane of glyph outline units; z is carried along.

#include "krtype.h"

#include <vector>

inline constexpr double EPS = 1e-9;

// True when the segments meet, end points included; parallel and collinear
// segments never meet. Single-precision arithmetic.
bool findSegmentIntersection(const KREdge& a, const KREdge& b);

// Even-odd test: a ray 10000 units long to the right of the point.
bool isPointInsidePolygon(const glm::vec3& point, const std::vector<KREdge>& edges);
// The same test for the point 2.5 units above the given one.
bool isPointInsidePolygonNew(const glm::vec3& point, const std::vector<KREdge>& edges);

// True when the segment, apart from its end points, touches an edge of the
// list, or when the list holds the segment itself in either direction.
bool isSegmentIntersectAnyKREdge(const KREdge& segment, const std::vector<KREdge>& edges);

// Nearest-vertex searches for the other end of a diagonal from v. They return
// the chosen candidate or the default record (x not-a-number) when none
// qualifies. edges: the glyph's outline edges; diagonals: those made so far.
KRVertice findSuitableVertexForSplit(const KRVertice& v, const std::vector<KREdge>& edges,
                                     const std::vector<KREdge>& diagonals, const KRVerticeSet& candidates);
KRVertice findSuitableVertexForMerge(const KRVertice& v, const std::vector<KREdge>& edges,
                                     const std::vector<KREdge>& diagonals, const KRVerticeSet& candidates);
// Inserts every element of extra into candidates first; the insertions stay.
KRVertice findSuitableVertexForConvex(const KRVertice& v, const std::vector<KREdge>& edges,
                                      const std::vector<KREdge>& diagonals, KRVerticeSet& candidates,
                                      const KRVerticeSet& extra);

// Precision helpers shared by the classification and the walk.

// Length of d: squares in single precision, their sum and root in extended.
long double krExtendedLength(const glm::vec3& d);
// Cosine of the angle between a and b: the dot product in single precision,
// the quotient of it and the lengths in extended, rounded to double, then float.
float krCosine(const glm::vec3& a, const glm::vec3& b);
// atan2(sqrt(1 - c^2), c) in extended precision: the angle in [0, pi] of a
// cosine; not-a-number when |c| > 1 or c is not-a-number.
long double krAngleOfCosine(float c);
