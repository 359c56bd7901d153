/*
 * Fills, patches and smooths width x height float grids that the caller owns.
 * RasterizeTriangleMesh clips triangles to the grid and hands the pieces to
 * RasterizePolygonHeights, which overwrites the cells it covers. FillMissingHeights then spreads
 * values into cells that still hold kNoHeight; the blurs treat that marker as an ordinary number,
 * so filling has to come before them. BlurHeightGrid and RelaxHeightGrid both smooth through
 * BlurAt, the latter held back near mesh points by BuildPinWeights. Nothing is remembered between
 * calls.
 */
#include "terrain/HeightGridOps.h"

#include "core/ClipPolygonByPlanes.h"
#include "core/MeshBuild.h"
#include "core/Plane.h"
#include "core/Polyline.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {

// The weights add up to 16, so a flat grid stays flat. Clamped neighbours fall back on border
// cells: in a corner the cell itself is read four times, with weights 1 + 2 + 2 + 4, and keeps
// 9/16 of its value.
float BlurAt(const std::vector<float>& v, int width, int height, int c, int r)
{
    static constexpr float kKernel[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    float sum = 0.0f;
    for (int dr = -1; dr <= 1; ++dr) {
        const int rr = std::clamp(r + dr, 0, height - 1);
        for (int dc = -1; dc <= 1; ++dc) {
            const int cc = std::clamp(c + dc, 0, width - 1);
            sum += kKernel[dr + 1][dc + 1] * v[cc + rr * width];
        }
    }
    return sum / 16.0f;
}

}  // namespace

void BlurHeightGrid(float* values, int width, int height, int passes)
{
    if (width <= 0 || height <= 0 || passes <= 0)
        return;
    std::vector<float> current(values, values + static_cast<size_t>(width) * height);
    std::vector<float> next(current.size());
    for (int pass = 0; pass < passes; ++pass) {
        // Results go to a second buffer so that no cell reads a neighbour already blurred in this
        // pass. A lone 16 among zeros becomes 4, with 2 at its sides and 1 at its corners.
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                next[c + r * width] = BlurAt(current, width, height, c, r);
        current.swap(next);
    }
    std::copy(current.begin(), current.end(), values);
}

void FillMissingHeights(float* values, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const size_t n = static_cast<size_t>(width) * height;
    std::vector<float> source(values, values + n);
    // Values that are not numbers are missing as well.
    for (float& v : source)
        if (!std::isfinite(v))
            v = kNoHeight;
    // Values spread one cell per pass, so a cell more than four steps from any value leaves as
    // kNoHeight, even if it came in as not a number.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<float> next = source;
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                // The exact comparison works because the marker is assigned, not calculated, and a
                // float holds 9999999 exactly.
                if (source[c + r * width] != kNoHeight)
                    continue;
                float sum = 0.0f, weight = 0.0f;
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        if (dr == 0 && dc == 0)
                            continue;
                        // At the border a clamped neighbour is either the missing cell itself,
                        // skipped below, or an edge cell that is then counted more than once.
                        const int rr = std::clamp(r + dr, 0, height - 1);
                        const int cc = std::clamp(c + dc, 0, width - 1);
                        const float v = source[cc + rr * width];
                        if (v == kNoHeight)
                            continue;
                        // With only a side neighbour of 10 and a corner neighbour of 4, the cell
                        // becomes (20 + 4) / 3 = 8.
                        const float w = (dr == 0 || dc == 0) ? 2.0f : 1.0f;
                        sum += v * w;
                        weight += w;
                    }
                }
                if (weight > 0.0f)
                    next[c + r * width] = sum / weight;
            }
        }
        source.swap(next);
    }
    std::copy(source.begin(), source.end(), values);
}

void RasterizePolygonHeights(float* values, int width, int height, const Vec3* pts, int n)
{
    if (n < 3 || width <= 0 || height <= 0)
        return;
    float zmin = pts[0].z;
    for (int i = 1; i < n; ++i)
        zmin = std::min(zmin, pts[i].z);
    if (!std::isfinite(zmin))
        return;
    // Each row sampled at its centre meets two edges of a convex polygon; an edge serves the
    // rows from where the one before it stopped up to (not including) floor(far z + 0.5).
    struct Crossing
    {
        float x, v;
    };
    std::vector<Crossing> crossings;
    // The first row whose centre is not above the polygon's lowest z: 1.2 gives row 1 (centre
    // 1.5), 1.7 gives row 2 (centre 2.5).
    const int firstRow = std::max(static_cast<int>(std::ceil(zmin - 0.5f)), 0);
    for (int row = firstRow; row < height; ++row) {
        const float zs = row + 0.5f;
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            Vec3 a = pts[i], b = pts[(i + 1) % n];
            if (a.z > b.z)
                std::swap(a, b);
            // The two formulas differ only when z lies exactly on a row centre. At 1.5 the lowest
            // point starts at row 1 and so keeps it, while any other edge starts at row 2, just
            // where the edge ending there stopped, so the row is not served twice.
            const int start = a.z == zmin ? static_cast<int>(std::ceil(a.z - 0.5f))
                                          : static_cast<int>(std::floor(a.z + 0.5f));
            const int end = static_cast<int>(std::floor(b.z + 0.5f));
            if (row < start || row >= end)
                continue;
            float dz = b.z - a.z;
            // A level edge through the lowest point can get here when it lies on a row centre;
            // dividing by 1 then gives t = 0 and the edge's own point.
            if (std::fabs(dz) < 1e-5f)
                dz = 1.0f;
            const float t = (zs - a.z) / dz;
            crossings.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        if (crossings.size() < 2) {
            if (row > static_cast<int>(zmin) + 1 && crossings.empty())
                break;
            continue;
        }
        // More than two crossings can occur on such a level lowest edge, so the outermost two
        // bound the row.
        Crossing l = crossings[0], r = crossings[0];
        for (const Crossing& c : crossings) {
            if (c.x < l.x)
                l = c;
            if (c.x > r.x)
                r = c;
        }
        float span = r.x - l.x;
        if (span < 1e-5f)
            span = 1.0f;
        const float slope = (r.v - l.v) / span;
        // Columns whose centres lie between the crossings, ends included: 1.2 to 4.6 fills columns
        // 1 to 4, centres 1.5 to 4.5.
        const int c0 = std::max(static_cast<int>(std::ceil(l.x - 0.5f)), 0);
        const int c1 = std::min(static_cast<int>(std::floor(r.x - 0.5f)), width - 1);
        for (int c = c0; c <= c1; ++c)
            values[c + row * width] = l.v + (c + 0.5f - l.x) * slope;
    }
}

void RasterizeTriangleMesh(float* values, int width, int height, const std::vector<Vec3>& vertices,
                           const std::vector<int>& indices)
{
    const int count = static_cast<int>(vertices.size());
    // x >= 0, x <= width, z >= 0, z <= height.
    const Plane planes[4] = {{{1, 0, 0}, 0.0f},
                             {{-1, 0, 0}, static_cast<float>(width)},
                             {{0, 0, 1}, 0.0f},
                             {{0, 0, -1}, static_cast<float>(height)}};
    // Each plane adds at most one point to a convex polygon; room for twice as many per pass
    // keeps even a damaged (not a number) triangle in bounds.
    Vec3 a[48], b[48];
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        // One index out of range drops just its own triangle; the rest are still drawn.
        bool valid = true;
        for (int j = 0; j < 3; ++j) {
            const int i = indices[k + j];
            if (i < 0 || i >= count) {
                valid = false;
                break;
            }
            a[j] = vertices[i];
        }
        if (!valid)
            continue;
        int n = 3;
        // The polygon left by one plane is copied back to be the input of the next. Fewer than
        // three points means nothing of the triangle lies in the grid.
        for (const Plane& plane : planes) {
            n = ClipPolygonAgainstPlane(a, n, b, plane);
            if (n < 3)
                break;
            std::copy(b, b + n, a);
        }
        if (n >= 3)
            RasterizePolygonHeights(values, width, height, a, n);
    }
}

void BuildRibbonGrid(const std::vector<Vec3>& curveA, const std::vector<Vec3>& curveB, std::vector<Vec3>& out,
                     std::vector<int>& idx, const Vec3& origin, float lengthA, float lengthB, float along,
                     float across, float spacing)
{
    out.clear();
    idx.clear();
    if (curveA.empty() || curveB.empty() || !(spacing > 0.0f))
        return;
    // Never below 2, since the steps below divide by rows - 1 and cols - 1. With spacing 10, a
    // length of 1000 gives 100 rows and a width of 15 gives 2 columns; a quotient that is not
    // finite also gives 2.
    auto count = [spacing](float length, int cap) {
        const float n = std::isfinite(length / spacing) ? std::trunc(length / spacing) : 0.0f;
        return static_cast<int>(std::min(std::max(n, 2.0f), static_cast<float>(cap)));
    };
    const int rows = count(along, 200), cols = count(across, 20);
    std::vector<uint32_t> grid(static_cast<size_t>(rows - 1) * (cols - 1) * 6);
    GridTriangleIndices(grid.data(), cols, rows);
    idx.assign(grid.begin(), grid.end());
    // Each curve has its own walk state, carried from row to row.
    PolylineWalkState stateA{0, 0}, stateB{0, 0};
    out.reserve(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r) {
        const float t = static_cast<float>(r) / (rows - 1);
        Vec3 a, b;
        PolylineWalk(curveA, t * lengthA, a, stateA, false);
        PolylineWalk(curveB, t * lengthB, b, stateB, false);
        for (int c = 0; c < cols; ++c) {
            // The last column takes b itself, so rounding cannot pull the ribbon's edge off the
            // curve.
            const Vec3 p = c == cols - 1 ? b : a + (b - a) * (static_cast<float>(c) / (cols - 1));
            out.push_back({p.x * Terrain::CellsPerUnitX - origin.x, p.y - origin.y,
                           p.z * Terrain::CellsPerUnitZ - origin.z});
        }
    }
}

void BuildPinWeights(std::vector<float>& w, int width, int height, const std::vector<int>& idx,
                     const std::vector<Vec3>& pts)
{
    w.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0.0f);
    if (w.empty())
        return;
    const int count = static_cast<int>(pts.size());
    for (int i = 0; i < count; ++i) {
        float sum = 0.0f;
        int neighbours = 0;
        // A neighbour counts once for each triangle it shares with the point, so an edge between
        // two triangles weighs double in the mean distance.
        for (size_t k = 0; k + 2 < idx.size(); k += 3) {
            const int t[3] = {idx[k], idx[k + 1], idx[k + 2]};
            if (t[0] != i && t[1] != i && t[2] != i)
                continue;
            for (int j : t) {
                if (j == i || j < 0 || j >= count)
                    continue;
                sum += std::hypot(pts[j].x - pts[i].x, pts[j].z - pts[i].z);
                ++neighbours;
            }
        }
        // Three quarters of the mean distance, at least 4 cells: neighbours 20 cells away give 15.
        // A point without neighbours gets 4.
        const float radius = std::max(0.75f * sum / std::max(neighbours, 1), 4.0f);
        const int g = static_cast<int>(std::lround(radius));
        const Vec3& p = pts[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.z))
            continue;
        const int px = static_cast<int>(std::clamp(p.x, -1e6f, 1e6f));
        const int pz = static_cast<int>(std::clamp(p.z, -1e6f, 1e6f));
        // For a point far off the grid the range is empty or one border line, where the distance
        // clamps k to 1 and the weight to 0.
        const int r0 = std::min(std::max(pz - g - 1, 0), height - 1), r1 = std::min(pz + g + 1, height);
        const int c0 = std::min(std::max(px - g - 1, 0), width - 1), c1 = std::min(px + g + 1, width);
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) {
                const float k = std::clamp(std::hypot(c - p.x, r - p.z) / radius, 0.0f, 1.0f);
                float& cell = w[c + r * width];
                // At half the radius the weight is 0.75. Where discs overlap the stronger pin
                // wins, whatever the order of the points.
                cell = std::max(cell, 1.0f - k * k);
            }
        }
    }
}

void RelaxHeightGrid(float* values, int width, int height, const std::vector<int>& idx,
                     const std::vector<Vec3>& pts)
{
    if (width <= 0 || height <= 0)
        return;
    std::vector<float> pins;
    BuildPinWeights(pins, width, height, idx, pts);
    std::vector<float> current(values, values + pins.size()), next(pins.size());
    for (int pass = 0; pass < 256; ++pass) {
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const int i = c + r * width;
                // Weight 1 holds the cell, 0 takes the full blur. With a pin of 0.75, a value of
                // 10 and a blur of 6 it moves to 9.
                next[i] = current[i] + (BlurAt(current, width, height, c, r) - current[i]) * (1.0f - pins[i]);
            }
        }
        current.swap(next);
    }
    std::copy(current.begin(), current.end(), values);
}
