/*
 * Turns contour lines into terrain base heights and, in the other direction, cuts a surface made
 * from spot heights into new contour lines. Both paths go through CollectContourSamples, which
 * samples the lines and triangulates the samples in grid units; the mesh is then rasterized to one
 * height per vertex and blurred. ContourSurface keeps its grid between updates and rebuilds it in
 * Apply only when dirty is set. The cutting path slices a temporary grid with ExtractIsoLines, has
 * ChainSegments join the loose segments, clips the lines to the survey's hull and makes contours
 * from what is left.
 */
#include "terrain/ContourSurface.h"

#include "core/Box3.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/PolylineEdit.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "core/WaitCursor.h"
#include "objects/CloneObject.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "shape/kernels/GeometryD.h"
#include "terrain/Contour.h"
#include "terrain/DelaunayTriangulation.h"
#include "terrain/HeightGridOps.h"
#include "terrain/PlanBox.h"
#include "terrain/Terrain.h"
#include "water/features/PointTreeXZ.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSampleMargin = 120.0f;
constexpr float kUnlimited = 9999999.0f;
constexpr int kSurfaceSmoothPasses = 4;
// Past this many levels a cut is a mistake in the step, not a request.
constexpr int kMaxLevels = 100000;

bool SameEnd(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
}

// Boundary ring: r points on each side of the rectangle, each at the height of the nearest hull
// point, then smoothed around as a closed loop.
void AddRing(const Box3& ring, float spacing, const std::vector<Vec3>& hullPoints, std::vector<Vec3>& points)
{
    PointTreeXZ tree;
    tree.Build(hullPoints);
    const Vec3 corners[5] = {{ring.minX, 0, ring.minZ},
                             {ring.minX, 0, ring.maxZ},
                             {ring.maxX, 0, ring.maxZ},
                             {ring.maxX, 0, ring.minZ},
                             {ring.minX, 0, ring.minZ}};
    std::vector<Vec3> loop;
    for (int side = 0; side < 4; ++side) {
        const Vec3 a = corners[side], b = corners[side + 1];
        // With a side of 960 and a spacing of 96, q is 10 and r is 9, so points lie about 107
        // apart. A side shorter than one and a half spacings gets none.
        const long q = std::lround(PlanDistance(a, b) / spacing);
        const long r = q >= 2 ? q - 1 : 0;
        // Stops short of the far corner, because the next side starts there and would add it
        // twice.
        for (long k = 0; k < r; ++k) {
            Vec3 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(r));
            p.y = tree.FindNearest(p).point.y;
            loop.push_back(p);
        }
    }
    const int n = static_cast<int>(loop.size());
    for (int i = 0; i < n; ++i) {
        // The index wraps at both ends; adding n before the second remainder keeps it from being
        // negative for at(-2) at the start of the loop.
        auto at = [&](int k) { return loop[((i + k) % n + n) % n]; };
        // The weights 1, 2, 4, 2, 1 add up to 10, hence the 0.1. Whole points are averaged, not
        // just heights, so the ring's corners are pulled slightly inward. The result goes to
        // points and not back into loop, so later averages still read unsmoothed values.
        points.push_back((at(-2) + at(-1) * 2.0f + at(0) * 4.0f + at(1) * 2.0f + at(2)) * 0.1f);
    }
}

// The plan outline of a set of points (x, z): its convex hull, counter-clockwise; none when the
// points lie on one line.
std::vector<Vec2> PlanHull(const std::vector<Vec3>& points)
{
    std::vector<Vec2> p;
    p.reserve(points.size());
    for (const Vec3& v : points)
        p.push_back({v.x, v.z});
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, which unique needs. Samples that share a plan
    // position count once here, whatever their heights.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3)
        return {};
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    // The first pass walks the sorted points forward for the lower chain, the second walks them
    // backward for the upper one. A corner is popped when the next point makes no left turn there.
    // For the unit square the passes leave (0,0), (1,0) and then (1,1), (0,1). Points on one line
    // leave just two corners, which the size check below turns into no hull.
    for (size_t pass = 0; pass < 2; ++pass) {
        // Keeps the second pass from popping corners that belong to the finished first chain.
        const size_t floor = k;
        for (size_t i = 0; i < p.size(); ++i) {
            const Vec2 q = pass == 0 ? p[i] : p[p.size() - 1 - i];
            while (k >= floor + 2 && Cross(hull[k - 1] - hull[k - 2], q - hull[k - 2]) <= 0.0f)
                --k;
            hull[k++] = q;
        }
        --k; // each chain's last corner starts the other
    }
    hull.resize(k);
    return hull.size() >= 3 ? hull : std::vector<Vec2>{};
}

// Relies on the counter-clockwise order from PlanHull: inside is to the left of each edge. A point
// exactly on an edge counts as inside.
bool InsideHull(const std::vector<Vec2>& hull, Vec2 p)
{
    for (size_t i = 0; i < hull.size(); ++i)
        if (Cross(hull[(i + 1) % hull.size()] - hull[i], p - hull[i]) < 0.0f)
            return false;
    return true;
}

// The pieces of each line whose segments lie over the survey: the surface beyond it is only
// the ring's guess, and a line drawn there would shape ground nobody measured.
void KeepOverSurvey(const std::vector<Vec2>& hull, std::vector<std::vector<Vec3>>& lines)
{
    // Without a hull there is nothing to clip by, so the lines stay whole.
    if (hull.empty())
        return;
    std::vector<std::vector<Vec3>> kept;
    for (const std::vector<Vec3>& line : lines) {
        std::vector<Vec3> piece;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            // Each segment is judged by its middle and kept or dropped whole, so a kept piece can
            // end slightly past the hull or short of it.
            const Vec2 middle{(line[i].x + line[i + 1].x) / 2, (line[i].z + line[i + 1].z) / 2};
            if (InsideHull(hull, middle)) {
                if (piece.empty())
                    piece.push_back(line[i]);
                piece.push_back(line[i + 1]);
            } else if (!piece.empty()) {
                kept.push_back(std::move(piece));
                // A moved-from vector has no promised content, so it is emptied before the next
                // piece starts in it.
                piece.clear();
            }
        }
        if (!piece.empty())
            kept.push_back(std::move(piece));
    }
    lines = std::move(kept);
}

}  // namespace

void CollectContourSamples(const std::vector<const Contour*>& lines, const Box3& box, const VertexRect& rect,
                           std::vector<Vec3>& points, std::vector<int>& triangles)
{
    points.clear();
    triangles.clear();
    if (Box3IsEmpty(box))
        return;
    Box3 sampleBox = box;
    sampleBox.Grow({kSampleMargin, 0.0f, kSampleMargin});
    sampleBox.minY = -kUnlimited;
    sampleBox.maxY = kUnlimited;
    Box3 ringBox = sampleBox;
    ringBox.Grow({kSampleMargin, 0.0f, kSampleMargin});
    // One unit wider than the ring, so that ring points on the outline still lie within the box
    // given to the triangulation.
    Box3 triangulationBox = ringBox;
    triangulationBox.Grow({1.0f, 0.0f, 1.0f});

    const float cx = Terrain::CellWidth, cz = Terrain::CellDepth;
    const float spacing = 8.0f * std::max(cx, cz);
    // Written as negated comparisons so that a NaN cell size is turned away along with zero. The
    // outputs are already empty at this point, which callers read as no surface.
    if (!(spacing > 0.0f) || !(cx > 0.0f) || !(cz > 0.0f))
        return;

    std::vector<const Contour*> sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), CompareContourElevation);
    // Runs parallel to points, one line number per sample. The triangulation looks for bridges
    // only while both have the same length.
    std::vector<int> groups;
    int nextGroup = 1;
    for (const Contour* line : sorted)
        line->CollectSurfacePoints(sampleBox, points, groups, nextGroup);

    std::vector<int> hull;
    {
        // The constructor does all the work and the object is not needed afterwards. It can append
        // bridge samples to points; the indices in hull stay good because the earlier points keep
        // their places.
        DelaunayTriangulation first(triangulationBox, points, &groups, triangles, &hull);
    }
    std::vector<Vec3> hullPoints;
    for (size_t i = 0; i + 1 < hull.size(); i += 2) {
        const Vec3 p = points[hull[i]], q = points[hull[i + 1]];
        const float length = PlanDistance(p, q);
        if (length > spacing) {
            // Long hull edges are divided so the ring finds a nearby height along them. With a
            // spacing of 96, an edge of 240 gives n = 3 and so five points 60 apart, both ends
            // included.
            const long n = std::lround(length / spacing);
            for (long k = 0; k <= n + 1; ++k)
                hullPoints.push_back(p + (q - p) * (static_cast<float>(k) / static_cast<float>(n + 1)));
        } else {
            hullPoints.push_back(p);
            hullPoints.push_back(q);
        }
    }
    if (!hullPoints.empty())
        AddRing(ringBox, spacing, hullPoints, points);

    {
        // A second run is needed because the bridge samples and the ring are not in the first
        // mesh. It gets no groups, so it adds no points and its triangles match points as they now
        // stand.
        DelaunayTriangulation final(triangulationBox, points, nullptr, triangles, nullptr);
    }
    // Done last, since the boxes, the spacing and the ring all work in world units. With a cell
    // width of 12 and rect.left at 3, an x of 1200 becomes 97. Heights are not scaled.
    for (Vec3& p : points) {
        p.x = p.x / cx - static_cast<float>(rect.left);
        p.z = p.z / cz - static_cast<float>(rect.top);
    }
}

void ContourSurface::Recompute(const Terrain& terrain, const std::vector<const Contour*>& lines)
{
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    // A resize to the same size keeps the old heights, so the branch without triangles has to
    // overwrite them itself.
    heights.resize(static_cast<size_t>(w) * h, 0.0f);
    std::vector<Vec3> points;
    std::vector<int> triangles;
    CollectContourSamples(lines, terrain.GetBounds3D(), rect, points, triangles);
    if (!triangles.empty() && !points.empty()) {
        RasterizeTriangleMesh(heights.data(), w, h, points, triangles);
        BlurHeightGrid(heights.data(), w, h, kSurfaceSmoothPasses);
        return;
    }
    // Too few samples for a triangle: the ground of lines since deleted must not linger, so a
    // lone spot sets its height everywhere and no samples at all leave the ground at 0.
    double sum = 0.0;
    for (const Vec3& p : points)
        sum += p.y;
    const float level = points.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(points.size()));
    std::fill(heights.begin(), heights.end(), level);
}

void ContourSurface::Apply(Terrain& terrain, const std::vector<Object*>& objects, const VertexRect& rebuilt)
{
    std::vector<const Contour*> lines;
    for (const Object* o : objects)
        if (o && o->IsKindOf(Contour::kClassId))
            lines.push_back(static_cast<const Contour*>(o));
    // Leaves the terrain's heights and the dirty flag as they are, so a pending rebuild waits
    // until there are lines again.
    if (lines.empty())
        return;
    if (dirty) {
        Recompute(terrain, lines);
        dirty = false;
    }
    const VertexRect clip{std::max(rebuilt.left, rect.left), std::max(rebuilt.top, rect.top),
                          std::min(rebuilt.right, rect.right), std::min(rebuilt.bottom, rect.bottom)};
    // The size check also stops a copy out of a grid that was never filled or that belongs to a
    // rect of another size.
    if (clip.IsEmpty() || heights.size() != static_cast<size_t>(rect.Width()) * rect.Height())
        return;
    std::vector<float> block(static_cast<size_t>(clip.Width()) * clip.Height());
    // Vertex numbers are absolute, so each side subtracts its own origin. With rect starting at
    // column 10, row 5 and 100 wide, column 20 of row 7 is read from index 2 * 100 + 10 = 210.
    for (int z = clip.top; z < clip.bottom; ++z)
        std::copy_n(&heights[static_cast<size_t>(z - rect.top) * rect.Width() + (clip.left - rect.left)], clip.Width(),
                    &block[static_cast<size_t>(z - clip.top) * clip.Width()]);
    terrain.SetHeights(clip, block.data());
}

void ChainSegments(std::vector<std::pair<Vec3, Vec3>>& segments, std::vector<std::vector<Vec3>>& out)
{
    std::vector<char> used(segments.size(), 0);
    size_t remaining = segments.size(), firstFree = 0;
    while (remaining > 0) {
        // Everything before firstFree is used, so the search never goes back; remaining above 0
        // guarantees that it finds one.
        while (used[firstFree])
            ++firstFree;
        std::vector<Vec3> chain{segments[firstFree].first, segments[firstFree].second};
        used[firstFree] = 1;
        --remaining;
        bool grew = true;
        // Passes repeat because a segment can become joinable only after a later one was added.
        // From A-B, C-D, B-C the first pass makes A-B-C and the second adds D. The chain grows at
        // both ends, and a closed loop finishes with its first point repeated.
        while (grew && remaining > 0) {
            grew = false;
            for (size_t i = firstFree + 1; i < segments.size(); ++i) {
                if (used[i])
                    continue;
                const auto& [a, b] = segments[i];
                if (SameEnd(a, chain.back()))
                    chain.push_back(b);
                else if (SameEnd(b, chain.back()))
                    chain.push_back(a);
                else if (SameEnd(a, chain.front()))
                    chain.insert(chain.begin(), b);
                else if (SameEnd(b, chain.front()))
                    chain.insert(chain.begin(), a);
                else
                    continue;
                used[i] = 1;
                --remaining;
                grew = true;
            }
        }
        out.push_back(std::move(chain));
    }
    // ExtractIsoLines reuses this buffer for the next level, so segments of two heights never meet
    // in one chain.
    segments.clear();
}

void ExtractIsoLines(const float* grid, int width, int height, std::vector<std::vector<Vec3>>& out, float start,
                     float end, float step)
{
    if (!grid || width < 2 || height < 2 || !std::isfinite(start) || !std::isfinite(end))
        return;
    // The negated comparison also catches a NaN step, and the level limit keeps a tiny step from
    // running the loop below nearly without end.
    if (!(step > 0.0f) || !std::isfinite(step) || (end - start) / step > kMaxLevels) {
        Log("Iso-lines: no usable step %g between %g and %g", static_cast<double>(step), static_cast<double>(start),
            static_cast<double>(end));
        return;
    }
    auto vertex = [&](int j, int i) {
        return Vec3D{static_cast<double>(j), grid[static_cast<size_t>(i) * width + j], static_cast<double>(i)};
    };
    std::vector<Vec3D> cut;
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (int k = 0;; ++k) {
        // Computed from k each time so that rounding does not add up, and capped at end so the
        // last cut falls exactly there. From 10 to 25 by 10 the levels are 10, 20 and 25; equal
        // start and end give one cut.
        const float level = std::min(start + static_cast<float>(k) * step, end);
        const PlaneD plane{0.0, 1.0, 0.0, -static_cast<double>(level)};
        for (int i = 0; i + 1 < height; ++i)
            for (int j = 0; j + 1 < width; ++j) {
                // The cell is split along the diagonal from a to c. Both triangles cut that shared
                // edge, which lets their segments join into one line.
                const Vec3D a = vertex(j, i), b = vertex(j + 1, i), c = vertex(j + 1, i + 1), d = vertex(j, i + 1);
                cut.clear();
                IntersectTrianglePlaneD(a, b, c, plane, cut);
                IntersectTrianglePlaneD(a, c, d, plane, cut);
                // Points are taken two at a time as the ends of a segment; a single point left
                // over makes none.
                for (size_t s = 0; s + 1 < cut.size(); s += 2)
                    segments.push_back({{static_cast<float>(cut[s].x), level, static_cast<float>(cut[s].z)},
                                        {static_cast<float>(cut[s + 1].x), level, static_cast<float>(cut[s + 1].z)}});
            }
        ChainSegments(segments, out);
        if (level >= end)
            break;
    }
}

void ContoursFromSpotElevations(const std::vector<const Contour*>& lines, std::vector<Contour*>& out, float interval)
{
    const Terrain* terrain = Terrain::Current;
    if (lines.empty() || !terrain)
        return;
    WaitCursor wait;
    // NaN has to be caught first, because clamp would pass it through.
    interval = std::isfinite(interval) ? std::clamp(interval, 1.0f, 60.0f) : 1.0f;
    const Box3 bounds = terrain->GetBounds3D();
    const VertexRect rect = terrain->GetGridRect();
    const int w = rect.Width(), h = rect.Height();
    if (w < 2 || h < 2)
        return;
    std::vector<Vec3> points;
    std::vector<int> triangles;
    CollectContourSamples(lines, bounds, rect, points, triangles);
    if (points.empty() || triangles.empty())
        return;
    // A grid of its own, so the terrain and its stored contour surface stay unchanged while the
    // lines are being made.
    std::vector<float> grid(static_cast<size_t>(w) * h, 0.0f);
    RasterizeTriangleMesh(grid.data(), w, h, points, triangles);
    RelaxHeightGrid(grid.data(), w, h, triangles, points);
    BlurHeightGrid(grid.data(), w, h, kSurfaceSmoothPasses);

    float lowest = points[0].y, highest = points[0].y;
    for (const Vec3& p : points) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // The survey in grid units: the samples the lines give, without the ring.
    std::vector<Vec3> survey;
    {
        Box3 sampleBox = bounds;
        sampleBox.Grow({kSampleMargin, 0.0f, kSampleMargin});
        sampleBox.minY = -kUnlimited;
        sampleBox.maxY = kUnlimited;
        std::vector<int> groups;
        int nextGroup = 1;
        for (const Contour* line : lines)
            line->CollectSurfacePoints(sampleBox, survey, groups, nextGroup);
        // Moved into the same grid units as the iso-lines, because KeepOverSurvey compares the two
        // directly.
        for (Vec3& p : survey)
            p = {p.x / Terrain::CellWidth - static_cast<float>(rect.left), p.y,
                 p.z / Terrain::CellDepth - static_cast<float>(rect.top)};
    }
    // The slices are cut at their own heights. The surface never falls to its lowest sample's
    // height, so the lowest level is cut a little above the surface's lowest value (an inch,
    // half a slice at most): without that foot line the lowest slice would be the outer one,
    // and the contour surface would carry its height out to the lot's edges. Lines are kept
    // over the survey only (beyond it the surface is the ring's guess).
    std::vector<std::vector<Vec3>> isoLines;
    const float lowestGrid = *std::min_element(grid.begin(), grid.end());
    const float foot = lowestGrid + std::min(1.0f, interval / 2);
    if (foot < lowest + interval) {
        // Must come before the other levels: the loop below sets every line in isoLines to the
        // lowest sample's height, and at this point the list holds only foot lines.
        ExtractIsoLines(grid.data(), w, h, isoLines, foot, foot, interval);
        for (std::vector<Vec3>& line : isoLines)
            for (Vec3& p : line)
                p.y = lowest;
    }
    // With samples from 10 to 40 and an interval of 12 the cuts are at 22, 34 and 41, the last one
    // being the capped end.
    if (lowest + interval <= highest + 1.0f)
        ExtractIsoLines(grid.data(), w, h, isoLines, lowest + interval, highest + 1.0f, interval);
    KeepOverSurvey(PlanHull(survey), isoLines);

    Contour::InitDefaultProps();
    PropList& defaults = Contour::DefaultProps();
    for (std::vector<Vec3>& line : isoLines) {
        if (line.size() < 2)
            continue;
        const float level = line[0].y;
        // Undoes the grid conversion of CollectContourSamples. It runs before the simplification
        // so that the 0.5 tolerance is in world units and not in cells.
        for (Vec3& p : line)
            p = {(p.x + static_cast<float>(rect.left)) * Terrain::CellWidth, level,
                 (p.z + static_cast<float>(rect.top)) * Terrain::CellDepth};
        SimplifyPolyline(line, false, nullptr, 0.5f);
        // The level must be in the list before ApplyDefaults gets it, or the new line would be
        // given the height of the one before.
        defaults.SetFloat(13, level);
        auto* made = static_cast<Contour*>(CloneObject(lines[0]));
        if (!made)
            continue;
        made->ApplyDefaults(defaults);
        // The point types are counted after the simplification, which can shorten the line, so
        // there is one per remaining point.
        made->outline.SetFromPoints(kIdentityMatrix, line, std::vector<int>(line.size(), CurvePoint::Spline), false);
        made->MarkChanged(1);
        // Appended as a raw pointer beside whatever out already held; nothing here deletes it, so
        // the caller has to take it over.
        out.push_back(made);
    }
}
