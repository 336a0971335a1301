#pragma once

// Checks of a glyph mesh's front face: how much area its triangle strips
// cover, how much of that lies outside the glyph outline, and the outline's
// own area (even-odd over all contours, holes subtracted).

#include "krfont.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

// A contour with the outline's points (z = 0), its x range and its edge ring.
Contour krMakeContour(const std::vector<glm::vec2>& outline);

// Builds a mesh from closed outlines as the font does: each contour's edge
// ring and side wall, all lists appended to the mesh, every contour
// classified, then the sweep and the strips.
Character3D krBuildCharacter3D(const std::vector<std::vector<glm::vec2>>& outlines);

// A regular n-gon of the given radius around the origin, corners rounded to
// whole units, counter-clockwise unless `clockwise`.
std::vector<glm::vec2> krRegularPolygon(int n, float radius, bool clockwise);

struct KRStripCoverage {
    double outlineArea = 0.0; // area of the glyph's filled region
    double coveredArea = 0.0; // sum of the strip triangles' areas
    double outsideArea = 0.0; // triangle area that lies outside the region
    std::size_t triangles = 0;

    // Region area the strips do not reach, when no triangles overlap.
    double uncoveredArea() const { return outlineArea - (coveredArea - outsideArea); }
};

// Reads the strips from frontVertices and stripIndices and the outline from
// the mesh's contours.
KRStripCoverage krStripCoverage(const Character3D& glyph);

// The front-face triangles of the strips, three corners each.
std::vector<std::vector<glm::vec2>> krStripTriangles(const Character3D& glyph);
