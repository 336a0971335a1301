#include "krstripcheck.h"

#include <cmath>

namespace {

using Polygon = std::vector<glm::dvec2>;

double signedArea(const Polygon& polygon)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::dvec2& a = polygon[i];
        const glm::dvec2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

double side(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Clips a (possibly concave) polygon to a counter-clockwise triangle; the
// result's area is the area of the intersection.
Polygon clipToTriangle(Polygon subject, const Polygon& triangle)
{
    for (std::size_t k = 0; k < 3 && !subject.empty(); ++k) {
        const glm::dvec2& a = triangle[k];
        const glm::dvec2& b = triangle[(k + 1) % 3];
        Polygon out;
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const glm::dvec2& p = subject[i];
            const glm::dvec2& q = subject[(i + 1) % subject.size()];
            const double sp = side(a, b, p), sq = side(a, b, q);
            if (sp >= 0.0)
                out.push_back(p);
            if ((sp >= 0.0) != (sq >= 0.0))
                out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        subject = std::move(out);
    }
    return subject;
}

bool insideEvenOdd(const glm::dvec2& point, const Polygon& polygon)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::dvec2& a = polygon[i];
        const glm::dvec2& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

Contour krMakeContour(const std::vector<glm::vec2>& outline)
{
    Contour contour;
    for (const glm::vec2& p : outline) {
        contour.points.emplace_back(p.x, p.y, 0.0f);
        contour.minX = std::fmin(contour.minX, p.x);
        contour.maxX = std::fmax(contour.maxX, p.x);
    }
    contour.makeKREdgeArray();
    return contour;
}

Character3D krBuildCharacter3D(const std::vector<std::vector<glm::vec2>>& outlines)
{
    Character record;
    record.code = 0;
    Character3D glyph(record);
    glyph.multiContour = outlines.size() > 1;
    for (const std::vector<glm::vec2>& outline : outlines) {
        Contour contour = krMakeContour(outline);
        for (const glm::vec3& p : contour.points)
            contour.backPoints.emplace_back(p.x, p.y, -krGlyphDepth);
        contour._makeStripForExtrudedContour();
        glyph.contours.push_back(std::move(contour));
    }
    for (const Contour& contour : glyph.contours) {
        glyph.outlinePoints.insert(glyph.outlinePoints.end(), contour.points.begin(), contour.points.end());
        glyph.sideVertices.insert(glyph.sideVertices.end(), contour.sideVertices.begin(), contour.sideVertices.end());
        glyph.sideNormals.insert(glyph.sideNormals.end(), contour.sideNormals.begin(), contour.sideNormals.end());
        glyph.sideUV.insert(glyph.sideUV.end(), contour.sideUV.begin(), contour.sideUV.end());
        glyph.edges.insert(glyph.edges.end(), contour.edges.begin(), contour.edges.end());
    }
    for (std::size_t i = 0; i < glyph.contours.size(); ++i)
        glyph.identifyTypeOfVertices(glyph.contours[i], i);
    if (!glyph.edges.empty())
        glyph.createBridges();
    return glyph;
}

std::vector<std::vector<glm::vec2>> krStripTriangles(const Character3D& glyph)
{
    std::vector<std::vector<glm::vec2>> triangles;
    std::vector<std::uint32_t> strip;
    for (const std::uint32_t index : glyph.stripIndices) {
        if (index == krStripRestart) {
            for (std::size_t i = 2; i < strip.size(); ++i) {
                std::vector<glm::vec2> triangle;
                for (std::size_t k = i - 2; k <= i; ++k)
                    triangle.emplace_back(glyph.frontVertices.at(strip[k]));
                triangles.push_back(std::move(triangle));
            }
            strip.clear();
        } else {
            strip.push_back(index);
        }
    }
    return triangles;
}

KRStripCoverage krStripCoverage(const Character3D& glyph)
{
    std::vector<Polygon> contours;
    for (const Contour& contour : glyph.contours) {
        Polygon polygon;
        for (const glm::vec3& p : contour.points)
            polygon.emplace_back(p.x, p.y);
        if (polygon.size() >= 3)
            contours.push_back(std::move(polygon));
    }
    // Contours nested an odd number of times are holes.
    std::vector<double> sign(contours.size(), 1.0);
    for (std::size_t c = 0; c < contours.size(); ++c) {
        for (std::size_t d = 0; d < contours.size(); ++d) {
            if (c != d && insideEvenOdd(contours[c][0], contours[d]))
                sign[c] = -sign[c];
        }
    }

    KRStripCoverage coverage;
    for (std::size_t c = 0; c < contours.size(); ++c)
        coverage.outlineArea += sign[c] * std::fabs(signedArea(contours[c]));

    for (const std::vector<glm::vec2>& corners : krStripTriangles(glyph)) {
        ++coverage.triangles;
        Polygon triangle{corners[0], corners[1], corners[2]};
        const double area = signedArea(triangle);
        if (area == 0.0 || std::isnan(area))
            continue;
        if (area < 0.0)
            std::swap(triangle[1], triangle[2]);
        double inside = 0.0;
        for (std::size_t c = 0; c < contours.size(); ++c)
            inside += sign[c] * std::fabs(signedArea(clipToTriangle(contours[c], triangle)));
        coverage.coveredArea += std::fabs(area);
        coverage.outsideArea += std::fabs(area) - inside;
    }
    return coverage;
}

std::vector<glm::vec2> krRegularPolygon(int n, float radius, bool clockwise)
{
    std::vector<glm::vec2> out;
    for (int i = 0; i < n; ++i) {
        const double a = (clockwise ? -1.0 : 1.0) * 2.0 * 3.14159265358979 * i / n;
        out.emplace_back(static_cast<float>(std::round(radius * std::cos(a))),
                         static_cast<float>(std::round(radius * std::sin(a))));
    }
    return out;
}
