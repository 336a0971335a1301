/*
 * Loads glyph outlines for two code ranges and turns each into a 3D text mesh. Contours are
 * flattened into point lists, with each conic or cubic arc sampled at ten points, then extruded
 * into side strips. Their vertices are classified and joined by diagonals to cut the front face
 * into strips. Meshes are built concurrently on up to eight threads and stored by code; a code
 * with no mesh falls back to the U+00A4 mesh, and a font without that mesh is fatal. A preload
 * object can build a font on a background thread, and krMakeFont3D uses that result when the path
 * matches, otherwise it builds the font in place.
 */
#include "krfont.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <optional>
#include <thread>

#include "krerror.h"

namespace {

enum class PointKind { on, conic, cubic };

// FreeType's rule: bit 0 set is on the curve; otherwise bit 1 tells a cubic
// control point from a conic one.
PointKind kindOf(int8_t tag)
{
    if ((tag & 1) != 0) {
        return PointKind::on;
    }
    return (tag & 2) != 0 ? PointKind::cubic : PointKind::conic;
}

} // namespace

// Replaces record's whole content with the glyph's outline points, tags and inclusive contour
// ends, plus its metrics. Returns false, leaving record untouched, when FreeType cannot load the
// glyph.
bool KRFont3D::_loadCharacter(FT_Face face, char16_t code, Character& record)
{
    if (FT_Load_Char(face, code, 0) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Outline& outline = slot->outline;
    record = Character{};
    record.code = code;
    record.size = glm::vec2(static_cast<float>(slot->bitmap.width), static_cast<float>(slot->bitmap.rows));
    record.bearing = glm::vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
    record.nContours = outline.n_contours;
    record.nPoints = outline.n_points;
    for (int i = 0; i < outline.n_points; ++i) {
        record.points.emplace_back(static_cast<float>(outline.points[i].x), static_cast<float>(outline.points[i].y));
        record.tags.push_back(static_cast<int8_t>(outline.tags[i]));
    }
    for (int i = 0; i < outline.n_contours; ++i) {
        record.contourEnds.push_back(outline.contours[i]);
    }
    record.advance = static_cast<uint32_t>(slot->advance.x);
    record.height = static_cast<uint32_t>(slot->metrics.height);
    return true;
}

// Samples the quadratic Bezier (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2 at t = 0, 0.1, ..., 0.9. p2 itself
// is never emitted, so a following point supplies the arc's end. twoT tracks 2t; at i = 5 the
// weights are 0.25, 0.5, 0.25.
void KRFont3D::_makeInterpolationConic(std::vector<glm::vec3>& points, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2)
{
    float t = 0.0f;
    float twoT = 0.0f;
    for (int i = 0; i < 10; ++i) {
        const float u = 1.0f - t;
        const glm::vec2 p = u * u * p0 + twoT * u * p1 + t * t * p2;
        points.emplace_back(p.x, p.y, 0.0f);
        t += 1.0f / 10.0f;
        twoT += 0.2f;
    }
}

// Samples the cubic Bezier at t = 0 to 0.9 in steps of 0.1, leaving out p3 just as the conic
// version leaves out its end.
void KRFont3D::_makeInterpolationCubic(std::vector<glm::vec3>& points, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2,
                                       glm::vec2 p3)
{
    float t = 0.0f;
    for (int i = 0; i < 10; ++i) {
        const float u = 1.0f - t;
        const glm::vec2 p = u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
        points.emplace_back(p.x, p.y, 0.0f);
        t += 0.1f;
    }
}

// Appends the contour's points from start to end inclusive, shifted by offset. minX and maxX are
// widened by every outline point, control points included. prev holds the last on-curve point,
// which is the start of any arc that follows.
void KRFont3D::_walkContour(const Character& record, int start, int end, glm::vec2 offset,
                            std::vector<glm::vec3>& points, float& minX, float& maxX)
{
    const auto point = [&](int index) { return record.points[static_cast<size_t>(index)] + offset; };
    const auto kind = [&](int index) { return kindOf(record.tags[static_cast<size_t>(index)]); };
    // The point after index within the contour, wrapping to its start.
    const auto following = [&](int index) { return index == end ? start : index + 1; };

    glm::vec2 prev{};
    bool secondCubic = false; // the second control point of a cubic arc already sampled
    for (int j = start; j <= end; ++j) {
        const glm::vec2 cur = point(j);
        // The first point's predecessor wraps around to the contour's last point.
        if (j == start) {
            prev = point(end);
        } else if (kind(j - 1) == PointKind::on) {
            prev = point(j - 1);
        }
        const glm::vec2 next = point(following(j));
        if (cur.x < minX) {
            minX = cur.x;
        }
        if (cur.x > maxX) {
            maxX = cur.x;
        }
        switch (kind(j)) {
        case PointKind::on:
            points.emplace_back(cur.x, cur.y, 0.0f);
            secondCubic = false;
            break;
        case PointKind::conic:
            // The arc starts with the point appended last: sample it anew.
            if (!points.empty()) {
                points.pop_back();
            }
            // Two conic controls in a row imply an on-curve point midway between them, which ends
            // this arc and starts the next. Example: controls at (0,0) and (10,0) end the arc at
            // (5,0).
            if (j != end && kind(j + 1) == PointKind::conic) {
                const glm::vec2 mid = (cur + next) / 2.0f;
                _makeInterpolationConic(points, prev, cur, mid);
                prev = mid;
            } else if (j == end) {
                _makeInterpolationConic(points, prev, cur, next);
                prev = next;
            } else {
                _makeInterpolationConic(points, prev, cur, next);
            }
            break;
        case PointKind::cubic:
            // On, control, control, on: one arc, sampled at the first control.
            if (secondCubic) {
                secondCubic = false;
                break;
            }
            if (!points.empty()) {
                points.pop_back();
            }
            // Two steps ahead, wrapping if needed, is the on-curve point that ends the cubic arc.
            _makeInterpolationCubic(points, prev, cur, next, point(following(following(j))));
            secondCubic = true;
            break;
        }
    }
}

// The face goes out of scope before meshing, so FreeType is released before the mesh work starts.
// Here, unlike in the 2D font, only Cyrillic failures are printed.
KRFont3D::KRFont3D(const std::string& fontPath) : fontPath(fontPath)
{
    {
        const KRFontFace face(fontPath);
        for (char16_t c = 0x0000; c <= 0x00FE; ++c) {
            _loadRecord(face.face(), c, false);
        }
        for (char16_t c = 0x0401; c <= 0x0451; ++c) {
            _loadRecord(face.face(), c, true);
        }
    }
    _buildMeshes();
    // Every character the game asks for without a mesh of its own gets this one.
    if (characters3D.count(fallbackCode) == 0) {
        throw KRFatalError("Error! Font file " + fontPath + " has no glyph for the character U+00A4");
    }
}

KRFont3D::~KRFont3D() = default;

KRFont3DPreload::KRFont3DPreload(const std::string& fontPath) : fontPath_(fontPath)
{
    // The worker builds the whole font, including the FreeType load. Any exception it throws is
    // stored in the future rather than escaping the thread.
    worker = std::async(std::launch::async, [fontPath] { return std::make_unique<KRFont3D>(fontPath); });
}

KRFont3DPreload::~KRFont3DPreload() = default;

// Returns null when the path differs from the preloaded one or takeResult yields nothing.
// Otherwise ownership of the built font passes to the caller.
std::unique_ptr<KRFont3D> KRFont3DPreload::take(const std::string& fontPath)
{
    if (fontPath != fontPath_) {
        return nullptr;
    }
    std::optional<std::unique_ptr<KRFont3D>> font = takeResult();
    return font ? std::move(*font) : nullptr;
}

std::unique_ptr<KRFont3D> krMakeFont3D(const std::string& fontPath)
{
    // A preload for a different path is ignored, and the font is built here on the calling thread.
    if (KRFont3DPreload* preload = KRFont3DPreload::active()) {
        if (std::unique_ptr<KRFont3D> font = preload->take(fontPath)) {
            return font;
        }
    }
    return std::make_unique<KRFont3D>(fontPath);
}

// An unknown code gets the fallback mesh, which the constructor has already checked exists.
const Character3D& KRFont3D::getChar3D(char16_t code) const
{
    const auto found = characters3D.find(code);
    return found != characters3D.end() ? *found->second : *characters3D.at(fallbackCode);
}

// A glyph that fails to load leaves no entry, so getChar3D later serves the fallback mesh for it.
void KRFont3D::_loadRecord(FT_Face face, char16_t code, bool reportFailure)
{
    Character record;
    if (_loadCharacter(face, code, record)) {
        characters[code] = std::move(record);
    } else if (reportFailure) {
        std::printf("ERROR::FREETYTPE: Failed to load Glyph\n");
    }
}

void KRFont3D::_buildMeshes()
{
    // No mesh depends on another: they are made on several threads at once
    // and entered in order afterwards.
    std::vector<std::pair<char16_t, const Character*>> records;
    for (const auto& [code, record] : characters) {
        records.emplace_back(code, &record);
    }
    std::vector<std::unique_ptr<Character3D>> meshes(records.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each thread claims the next index with an atomic increment, so each mesh is built
        // exactly once. meshes is sized beforehand so that every thread writes to its own slot.
        for (std::size_t i = next++; i < records.size(); i = next++) {
            meshes[i] = _buildMesh(*records[i].second);
        }
    };
    // hardware_concurrency may report 0. Clamping first gives 0 to 7 helpers; with 12 cores that
    // is 7 helpers plus the calling thread.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
    std::vector<std::future<void>> jobs;
    for (unsigned i = 0; i < helpers; ++i) {
        jobs.push_back(std::async(std::launch::async, work));
    }
    work();
    for (std::future<void>& job : jobs) {
        // get waits for each helper and rethrows any exception it raised.
        job.get();
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        characters3D[records[i].first] = std::move(meshes[i]);
    }
}

std::unique_ptr<Character3D> KRFont3D::_buildMesh(const Character& stored)
{
    // Order matters here: classification tests against the combined edges, so concatenation must
    // come first, and bridges need the classified vertex lists.
    auto mesh = std::make_unique<Character3D>(stored);
    _buildContour(stored, stored.bearing.x, stored.bearing.y, *mesh);
    for (const Contour& contour : mesh->contours) {
        mesh->outlinePoints.insert(mesh->outlinePoints.end(), contour.points.begin(), contour.points.end());
        mesh->sideVertices.insert(mesh->sideVertices.end(), contour.sideVertices.begin(), contour.sideVertices.end());
        mesh->sideNormals.insert(mesh->sideNormals.end(), contour.sideNormals.begin(), contour.sideNormals.end());
        mesh->sideUV.insert(mesh->sideUV.end(), contour.sideUV.begin(), contour.sideUV.end());
        mesh->edges.insert(mesh->edges.end(), contour.edges.begin(), contour.edges.end());
    }
    // The classification tests points against the edges of every contour.
    for (size_t i = 0; i < mesh->contours.size(); ++i) {
        mesh->identifyTypeOfVertices(mesh->contours[i], i);
    }
    if (!mesh->edges.empty()) {
        mesh->createBridges();
    }
    return mesh;
}

void KRFont3D::_buildContour(const Character& record, float offsetX, float offsetY, Character3D& mesh)
{
    // Each contour runs from the previous end plus one to its own inclusive end. Example: ends {3,
    // 9} give points 0 to 3 and 4 to 9.
    if (record.nContours > 1) {
        mesh.multiContour = true;
    }
    // Taking the shorter of points and tags keeps every index inside both arrays.
    const int pointCount = static_cast<int>(std::min(record.points.size(), record.tags.size()));
    int start = 0;
    for (int i = 0; i < record.nContours && i < static_cast<int>(record.contourEnds.size()); ++i) {
        const int end = record.contourEnds[static_cast<size_t>(i)];
        Contour contour;
        // Only contours that lie within the outline's points are walked.
        if (start >= 0 && end < pointCount) {
            _walkContour(record, start, end, glm::vec2(offsetX, offsetY), contour.points, contour.minX, contour.maxX);
        }
        start = end + 1;
        // Contour ends that do not increase give no points: no side walls.
        if (contour.points.empty()) {
            continue;
        }
        contour.makeKREdgeArray();
        for (const glm::vec3& p : contour.points) {
            // The back copy has the same x and y, extruded to z = -100.
            contour.backPoints.emplace_back(p.x, p.y, -100.0f);
        }
        contour._makeStripForExtrudedContour();
        mesh.contours.push_back(std::move(contour));
    }
}
