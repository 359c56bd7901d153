#include "terrain/Terrain.h"

#include "core/Polyline.h"
#include "core/Vec3d.h"
#include "terrain/CellWalk.h"
#include "terrain/HeightEdit.h"

#include <algorithm>
#include <cmath>

namespace {

// The closed outline curves in grid units; inside is decided even-odd over all of them, so
// holes stay outside.
struct GridOutline
{
    std::vector<std::vector<Vec2>> curves;

    bool Contains(float x, float z) const
    {
        bool inside = false;
        for (const std::vector<Vec2>& curve : curves)
            if (PointInPolygon(curve, {x, z}))
                inside = !inside;
        return inside;
    }
};

float SideOf(const Vec2& a, const Vec2& b, const Vec3& p)
{
    return (b.x - a.x) * (p.z - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Cuts a polygon by the plan line through a and b; either side may come back empty.
void SplitByLine(const std::vector<Vec3>& poly, const Vec2& a, const Vec2& b, std::vector<Vec3>& left,
                 std::vector<Vec3>& right)
{
    left.clear();
    right.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = poly[i];
        const Vec3& q = poly[(i + 1) % n];
        const float sp = SideOf(a, b, p), sq = SideOf(a, b, q);
        if (sp >= 0)
            left.push_back(p);
        if (sp <= 0)
            right.push_back(p);
        if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
            const Vec3 x = p + (q - p) * (sp / (sp - sq));
            left.push_back(x);
            right.push_back(x);
        }
    }
}

// Splits the polygon along every outline edge that crosses it, then sorts the pieces into
// inside and outside by a point in their middle.
void ClipToOutline(const std::vector<Vec3>& poly, const GridOutline& outline, std::vector<std::vector<Vec3>>& inside,
                   std::vector<std::vector<Vec3>>& outside)
{
    float minX = kNone, minZ = kNone, maxX = -kNone, maxZ = -kNone;
    for (const Vec3& p : poly) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    std::vector<std::vector<Vec3>> pieces{poly}, next;
    std::vector<Vec3> left, right;
    for (const std::vector<Vec2>& curve : outline.curves) {
        const size_t n = curve.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2& a = curve[i];
            const Vec2& b = curve[(i + 1) % n];
            if (std::max(a.x, b.x) < minX || std::min(a.x, b.x) > maxX || std::max(a.y, b.y) < minZ ||
                std::min(a.y, b.y) > maxZ || (a.x == b.x && a.y == b.y))
                continue;
            next.clear();
            for (const std::vector<Vec3>& piece : pieces) {
                float lo = 0, hi = 0;
                for (const Vec3& p : piece) {
                    const float s = SideOf(a, b, p);
                    lo = std::min(lo, s);
                    hi = std::max(hi, s);
                }
                // Only a line that leaves real area on both sides cuts the piece.
                const float tolerance = 1e-6f * std::hypot(b.x - a.x, b.y - a.y);
                if (lo >= -tolerance || hi <= tolerance) {
                    next.push_back(piece);
                    continue;
                }
                SplitByLine(piece, a, b, left, right);
                if (left.size() >= 2)
                    next.push_back(left);
                if (right.size() >= 2)
                    next.push_back(right);
            }
            pieces.swap(next);
        }
    }
    for (std::vector<Vec3>& piece : pieces) {
        Vec3 centre{0, 0, 0};
        for (const Vec3& p : piece)
            centre += p;
        centre *= 1.0f / piece.size();
        (outline.Contains(centre.x, centre.z) ? inside : outside).push_back(std::move(piece));
    }
}

// Keeps the part of the segment inside the rectangle [0, maxX] x [0, maxZ]; false when none.
bool ClipSegmentToGrid(Vec2& p, Vec2& q, float maxX, float maxZ)
{
    float t0 = 0.0f, t1 = 1.0f;
    const float d[2] = {q.x - p.x, q.y - p.y}, o[2] = {p.x, p.y}, hi[2] = {maxX, maxZ};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < 0 || o[k] > hi[k])
                return false;
            continue;
        }
        float ta = (0 - o[k]) / d[k], tb = (hi[k] - o[k]) / d[k];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return false;
    }
    const Vec2 a{o[0] + d[0] * t0, o[1] + d[1] * t0}, b{o[0] + d[0] * t1, o[1] + d[1] * t1};
    p = a;
    q = b;
    return true;
}

float BilinearEdit(const float* values, const HeightEdit& e, int c, int r, float px, float pz)
{
    const int cx = std::clamp(c - e.x0, 0, e.width - 1), cz = std::clamp(r - e.z0, 0, e.height - 1);
    const int nx = std::min(cx + 1, e.width - 1), nz = std::min(cz + 1, e.height - 1);
    const float v00 = values[cx + cz * e.width], v10 = values[nx + cz * e.width];
    const float v01 = values[cx + nz * e.width], v11 = values[nx + nz * e.width];
    const float fx = px - c, fz = pz - r;
    const float low = v00 + (v10 - v00) * fx, high = v01 + (v11 - v01) * fx;
    return low + (high - low) * fz;
}

}  // namespace

float Terrain::GetEditedHeight(int c, int r, const Vec3& p, const HeightEdit& e) const
{
    const float edited = EditedHeight(c, r, p, e);
    // A value that is not a number (a damaged design) counts as missing: no change there.
    return std::isfinite(edited) ? edited : p.y;
}

float Terrain::EditedHeight(int c, int r, const Vec3& p, const HeightEdit& e) const
{
    const float y = p.y;
    if (e.mode == HeightEdit::AddValue)
        return y + e.value;
    if (e.width <= 0 || e.height <= 0)
        return y;
    const float w = e.weights ? BilinearEdit(e.weights, e, c, r, p.x, p.z) : 1.0f;
    if (e.mode == HeightEdit::LowerToValue)
        return y + (std::min(e.value, y) - y) * w;
    if (!e.target)
        return y;
    const float t = BilinearEdit(e.target, e, c, r, p.x, p.z);
    if (e.mode == HeightEdit::LowerToTarget)
        return y + (std::min(t, y) - y) * w;
    return y + (t - y) * w;
}

void Terrain::SplitCell(int c, int r)
{
    if (!InGridCell(c, r))
        return;
    const int i = c + r * vertexCountX;
    const float h00 = heights[i], h10 = heights[i + 1];
    const float h01 = heights[i + vertexCountX], h11 = heights[i + vertexCountX + 1];
    const float x = static_cast<float>(c), z = static_cast<float>(r);
    const Vec3 p00{x, h00, z}, p10{x + 1, h10, z}, p01{x, h01, z + 1}, p11{x + 1, h11, z + 1};
    const Vec3 centre{x + 0.5f, (h00 + h01 + h11 + h10) / 4, z + 0.5f};
    auto cell = std::make_unique<CellPolygons>();
    cell->surfaceCount = -1;
    cell->polygons = {{p00, p01, centre}, {p01, p11, centre}, {p11, p10, centre}, {p10, p00, centre}};
    cellPolygons[i] = std::move(cell);
}

void Terrain::AddCliffSegment(int c, int r, const Vec3& a, const Vec3& b, std::vector<std::vector<Vec3>>& quads,
                              const HeightEdit& e) const
{
    if (std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f)
        return;
    float ha = 0.0f, hb = 0.0f;
    if (!ProbeCell(c, r, a.x, a.z, ha, nullptr))
        ha = 0.0f;
    if (!ProbeCell(c, r, b.x, b.z, hb, nullptr))
        hb = 0.0f;
    AddCliffQuads(c, r, {a.x, ha, a.z}, {b.x, hb, b.z}, quads, e);
}

void Terrain::AddCliffQuads(int c, int r, const Vec3& a, const Vec3& b, std::vector<std::vector<Vec3>>& quads,
                            const HeightEdit& e, int depth) const
{
    const Vec3d ad{a.x, a.y, a.z}, bd{b.x, b.y, b.z};
    Vec3 m{static_cast<float>((ad.x + bd.x) / 2), static_cast<float>((ad.y + bd.y) / 2),
           static_cast<float>((ad.z + bd.z) / 2)};
    float g = 0.0f;
    if (!ProbeCell(c, r, m.x, m.z, g, nullptr))
        g = 0.0f;
    const double planSq = (bd.x - ad.x) * (bd.x - ad.x) + (bd.z - ad.z) * (bd.z - ad.z);
    // Follow the ground where it bends under the segment; the depth cap only guards against
    // values no grid produces.
    if (std::fabs(m.y - g) >= 0.01f && planSq > 1e-4 && depth < 32) {
        m.y = g;
        AddCliffQuads(c, r, a, m, quads, e, depth + 1);
        AddCliffQuads(c, r, m, b, quads, e, depth + 1);
        return;
    }
    Vec3 a0 = a, b0 = b;
    Vec3 a1{a.x, GetEditedHeight(c, r, a, e), a.z}, b1{b.x, GetEditedHeight(c, r, b, e), b.z};
    // Overlap both surfaces a little so that no seam shows between cliff and ground.
    const bool raises = a0.y < a1.y;
    const float lowShift = raises ? -0.5f : 0.1f, highShift = raises ? 0.1f : -0.5f;
    a0.y += lowShift;
    b0.y += lowShift;
    a1.y += highShift;
    b1.y += highShift;
    quads.push_back({a0, b0, b1, a1});
}

void Terrain::MarkOutlineCells(std::vector<uint8_t>& crossed, const std::vector<Vec2>& line,
                               std::vector<std::vector<Vec2>>& segments, const HeightEdit& e) const
{
    for (size_t s = 0; s + 1 < line.size(); ++s) {
        const Vec2 p = line[s], q = line[s + 1];
        const float dx = q.x - p.x, dz = q.y - p.y;
        CellWalk walk(p.x, p.y, q.x, q.y);
        for (int step = 0; step < walk.steps; ++step) {
            const int i = walk.column, j = walk.row;
            // Only cells that exist can be split: the last vertex column and row start none.
            if (i >= e.x0 && i < e.x1 && j >= e.z0 && j < e.z1 && InGridCell(i, j)) {
                bool weighted = !e.weights;
                for (int k = 0; k < 4 && !weighted; ++k) {
                    const int wx = std::min(i - e.x0 + (k & 1), e.width - 1);
                    const int wz = std::min(j - e.z0 + (k >> 1), e.height - 1);
                    weighted = e.weights[wx + wz * e.width] > 1e-5f;
                }
                const float entry = walk.entry, out = std::min({walk.nextX, walk.nextZ, 1.0f});
                if (weighted && std::fabs(entry - out) >= 1e-5f) {
                    const int k = (i - e.x0) + (j - e.z0) * e.width;
                    crossed[k] = 1;
                    segments[k].push_back({p.x + dx * entry, p.y + dz * entry});
                    segments[k].push_back({p.x + dx * out, p.y + dz * out});
                }
            }
            if (walk.AtEnd())
                break;
            walk.Advance();
        }
    }
}

void Terrain::ApplyOutlineEdit(const std::vector<Vec2>& /*outline*/, const std::vector<std::vector<Vec2>>& polylines,
                               const HeightEdit& e)
{
    const int x0 = std::max(e.x0, 0), z0 = std::max(e.z0, 0);
    const int x1 = std::min(e.x1, vertexCountX), z1 = std::min(e.z1, vertexCountZ);
    if (vertexCount == 0 || e.width != e.x1 - e.x0 || e.height != e.z1 - e.z0 || x0 >= x1 || z0 >= z1 ||
        polylines.empty())
        return;
    const size_t count = static_cast<size_t>(e.width) * e.height;
    std::vector<uint8_t> crossed(count, 0);
    std::vector<std::vector<Vec2>> segments(count);

    // The curves in grid units: the outer one clockwise, holes counter-clockwise, each closed.
    GridOutline outline;
    const float maxX = static_cast<float>(vertexCountX - 1), maxZ = static_cast<float>(vertexCountZ - 1);
    for (size_t k = 0; k < polylines.size(); ++k) {
        std::vector<Vec2> curve;
        // Points that are not numbers, or far beyond any lot, would drive the cell walks wild.
        for (const Vec2& p : polylines[k])
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e7f && std::fabs(p.y) < 1e7f)
                curve.push_back(p);
        if (curve.size() < 2)
            continue;
        if (PolygonIsClockwise(curve) != (k == 0))
            std::reverse(curve.begin(), curve.end());
        for (Vec2& p : curve)
            p = {p.x * CellsPerUnitX, p.y * CellsPerUnitZ};
        outline.curves.push_back(curve);
        curve.push_back(curve.front());
        // Pieces of the closed curve inside the grid, as runs of consecutive points.
        std::vector<Vec2> run;
        for (size_t s = 0; s + 1 < curve.size(); ++s) {
            Vec2 p = curve[s], q = curve[s + 1];
            if (!ClipSegmentToGrid(p, q, maxX, maxZ)) {
                if (run.size() >= 2)
                    MarkOutlineCells(crossed, run, segments, e);
                run.clear();
                continue;
            }
            if (run.empty() || run.back().x != p.x || run.back().y != p.y) {
                if (run.size() >= 2)
                    MarkOutlineCells(crossed, run, segments, e);
                run = {p};
            }
            run.push_back(q);
        }
        if (run.size() >= 2)
            MarkOutlineCells(crossed, run, segments, e);
    }

    std::vector<std::vector<Vec3>> quads, inside, outside, insideCliffs, outsideCliffs;
    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
            const int k = (x - e.x0) + (z - e.z0) * e.width;
            if (!crossed[k])
                continue;
            quads.clear();
            const std::vector<Vec2>& seg = segments[k];
            for (size_t s = 0; s + 1 < seg.size(); s += 2)
                AddCliffSegment(x, z, {seg[s].x, 0, seg[s].y}, {seg[s + 1].x, 0, seg[s + 1].y}, quads, e);
            const int i = x + z * vertexCountX;
            if (!cellPolygons[i])
                SplitCell(x, z);
            if (!cellPolygons[i])
                continue;
            CellPolygons copy = *cellPolygons[i];
            const int surfaces = copy.SurfaceCount();
            inside.clear();
            outside.clear();
            insideCliffs.clear();
            outsideCliffs.clear();
            for (int p = 0; p < static_cast<int>(copy.polygons.size()); ++p) {
                if (p < surfaces)
                    ClipToOutline(copy.polygons[p], outline, inside, outside);
                else
                    ClipToOutline(copy.polygons[p], outline, insideCliffs, outsideCliffs);
            }
            // Heights inside were taken from the surface before the edit.
            for (auto* list : {&inside, &insideCliffs})
                for (std::vector<Vec3>& poly : *list)
                    for (Vec3& v : poly)
                        v.y = GetEditedHeight(x, z, v, e);
            CellPolygons result;
            result.polygons = std::move(inside);
            for (std::vector<Vec3>& poly : outside)
                result.polygons.push_back(std::move(poly));
            const int surfaceTotal = static_cast<int>(result.polygons.size());
            if (copy.surfaceCount >= 0) {
                for (auto* list : {&insideCliffs, &outsideCliffs})
                    for (std::vector<Vec3>& poly : *list)
                        result.polygons.push_back(std::move(poly));
                result.surfaceCount = surfaceTotal;
            }
            if (!quads.empty()) {
                if (result.surfaceCount < 0)
                    result.surfaceCount = surfaceTotal;
                for (std::vector<Vec3>& quad : quads)
                    result.polygons.push_back(std::move(quad));
            }
            *cellPolygons[i] = std::move(result);
            inside = {};
            outside = {};
            insideCliffs = {};
            outsideCliffs = {};
        }
    }

    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
            const int k = (x - e.x0) + (z - e.z0) * e.width;
            const bool in = (e.mask && e.mask[k] == 1) || outline.Contains(static_cast<float>(x), static_cast<float>(z));
            if (!in)
                continue;
            const int i = x + z * vertexCountX;
            heights[i] = GetEditedHeight(x, z, {static_cast<float>(x), heights[i], static_cast<float>(z)}, e);
            if (!crossed[k] && cellPolygons[i]) {
                for (std::vector<Vec3>& poly : cellPolygons[i]->polygons)
                    for (Vec3& v : poly)
                        v.y = GetEditedHeight(x, z, v, e);
            }
        }
    }
}

void CellPolygons::ClipPolylineToCliffs(std::vector<Vec3>& points) const
{
    if (surfaceCount < 0)
        return;
    for (size_t p = static_cast<size_t>(surfaceCount); p < polygons.size(); ++p) {
        const std::vector<Vec3>& poly = polygons[p];
        if (poly.size() < 3)
            continue;
        // Newell plane in double precision.
        double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
        for (size_t k = 0; k < poly.size(); ++k) {
            const Vec3& a = poly[k];
            const Vec3& b = poly[(k + 1) % poly.size()];
            nx += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
            ny += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
            nz += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
            cx += a.x;
            cy += a.y;
            cz += a.z;
        }
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (len <= 1e-12)
            continue;
        nx /= len;
        ny /= len;
        nz /= len;
        const double d = -(nx * cx + ny * cy + nz * cz) / poly.size();
        auto side = [&](const Vec3& v) { return nx * v.x + ny * v.y + nz * v.z + d; };
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const double s0 = side(points[k]), s1 = side(points[k + 1]);
            if ((s0 > 1e-5 && s1 < -1e-5) || (s0 < -1e-5 && s1 > 1e-5)) {
                const float t = static_cast<float>(s0 / (s0 - s1));
                points.insert(points.begin() + k + 1, points[k] + (points[k + 1] - points[k]) * t);
                ++k;
            }
        }
    }
}
