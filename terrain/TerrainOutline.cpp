/*
 * Applies a height edit inside closed outlines and leaves cliffs along them. ApplyOutlineEdit
 * clips each curve to the grid, and MarkOutlineCells walks it and notes the stretch it takes
 * through each cell. Those crossed cells are handled first: they become polygons cut along the
 * outline, with cliff quads joining old ground to new. Only then are the grid vertices inside
 * moved, because the cell work reads heights as they were before the edit. Plan positions are in
 * grid units throughout, while heights are not scaled.
 */
#include "terrain/Terrain.h"

#include "core/Polyline.h"
#include "core/Vec3d.h"
#include "shape/kernels/GeometryD.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/CellWalk.h"
#include "terrain/HeightEdit.h"

#include <algorithm>
#include <cmath>

namespace {

// The closed outline curves in grid units; inside is decided even-odd over all of them, so
// holes stay outside.
struct GridOutline
{
    // Each curve is stored before its closing point is added, so the first point is not repeated
    // at the end by ApplyOutlineEdit.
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

// Callers go through this rather than EditedHeight, so a bad value or weight leaves the point at
// its own height p.y.
float Terrain::GetEditedHeight(int c, int r, const Vec3& p, const HeightEdit& e) const
{
    const float edited = EditedHeight(c, r, p, e);
    // A value that is not a number (a damaged design) counts as missing: no change there.
    return std::isfinite(edited) ? edited : p.y;
}

float Terrain::EditedHeight(int c, int r, const Vec3& p, const HeightEdit& e) const
{
    const float y = p.y;
    // Adding a value reads neither weights nor target, so it also works for an edit with an empty
    // rectangle.
    if (e.mode == HeightEdit::AddValue)
        return y + e.value;
    if (e.width <= 0 || e.height <= 0)
        return y;
    const float w = e.weights ? BilinearEdit(e.weights, e, c, r, p.x, p.z) : 1.0f;
    // The min keeps the goal from lying above y: ground at 3 with a value of 4 stays at 3 for any
    // weight.
    if (e.mode == HeightEdit::LowerToValue)
        return y + (std::min(e.value, y) - y) * w;
    if (!e.target)
        return y;
    const float t = BilinearEdit(e.target, e, c, r, p.x, p.z);
    if (e.mode == HeightEdit::LowerToTarget)
        return y + (std::min(t, y) - y) * w;
    // Here the ground may go up as well as down, as the goal is the target itself.
    return y + (t - y) * w;
}

// Gives the cell its own polygon record: four triangles meeting at a centre point whose height is
// the mean of the corners, so corners 0, 0, 4 and 4 put it at 2. An existing record would be
// replaced, so the caller checks for one first.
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
    // -1 says that the record has no cliffs yet and every polygon is surface.
    cell->surfaceCount = -1;
    // All four wind clockwise seen from above (x right, z up), like the triangles of the index
    // lists.
    cell->polygons = {{p00, p01, centre}, {p01, p11, centre}, {p11, p10, centre}, {p10, p00, centre}};
    cellPolygons[i] = std::move(cell);
    m_cellsSplit = true;
}

// The heights of a and b are replaced by the ground probed in this cell; a probe that finds
// nothing counts as height 0. This must run before the cell's record is changed, or the probe
// would meet the edited surface.
void Terrain::AddCliffSegment(int c, int r, const Vec3& a, const Vec3& b, std::vector<std::vector<Vec3>>& quads,
                              const HeightEdit& e) const
{
    // A segment without length would only give a quad without area.
    if (std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f)
        return;
    float ha = 0.0f, hb = 0.0f;
    if (!ProbeCell(c, r, a.x, a.z, ha, nullptr))
        ha = 0.0f;
    if (!ProbeCell(c, r, b.x, b.z, hb, nullptr))
        hb = 0.0f;
    AddCliffQuads(c, r, {a.x, ha, a.z}, {b.x, hb, b.z}, quads, e);
}

// Halves the segment until the straight line between its ends is within 0.01 of the ground at the
// midpoint, then adds one quad for that stretch. a.y and b.y must be ground heights from before
// the edit.
void Terrain::AddCliffQuads(int c, int r, const Vec3& a, const Vec3& b, std::vector<std::vector<Vec3>>& quads,
                            const HeightEdit& e, int depth) const
{
    const Vec3d ad{a.x, a.y, a.z}, bd{b.x, b.y, b.z};
    Vec3 m{static_cast<float>((ad.x + bd.x) / 2), static_cast<float>((ad.y + bd.y) / 2),
           static_cast<float>((ad.z + bd.z) / 2)};
    float g = 0.0f;
    if (!ProbeCell(c, r, m.x, m.z, g, nullptr))
        g = 0.0f;
    // Squared length in plan: stretches of 0.01 cell or less are not halved further, so a sudden
    // step in the ground cannot drive the recursion down to the cap.
    const double planSq = (bd.x - ad.x) * (bd.x - ad.x) + (bd.z - ad.z) * (bd.z - ad.z);
    // Follow the ground where it bends under the segment; the depth cap only guards against
    // values no grid produces.
    if (std::fabs(m.y - g) >= 0.01f && planSq > 1e-4 && depth < 32) {
        // Both halves share this point on the ground. With ends at 0 and ground at 2 in the
        // middle, they run from 0 to 2 and from 2 to 0.
        m.y = g;
        AddCliffQuads(c, r, a, m, quads, e, depth + 1);
        AddCliffQuads(c, r, m, b, quads, e, depth + 1);
        return;
    }
    Vec3 a0 = a, b0 = b;
    Vec3 a1{a.x, GetEditedHeight(c, r, a, e), a.z}, b1{b.x, GetEditedHeight(c, r, b, e), b.z};
    // Overlap both surfaces a little so that no seam shows between cliff and ground.
    const bool raises = a0.y < a1.y;
    // lowShift moves the old ground edge and highShift the edited one, whichever is on top. The
    // upper edge ends 0.1 higher and the lower one 0.5 deeper: ground at 10 lowered to 4 gives a
    // quad from 10.1 down to 3.5. The direction is judged at a and used for both ends.
    const float lowShift = raises ? -0.5f : 0.1f, highShift = raises ? 0.1f : -0.5f;
    a0.y += lowShift;
    b0.y += lowShift;
    a1.y += highShift;
    b1.y += highShift;
    // The points go round the quad, so the side it faces depends on the direction of the segment
    // and on whether the edit raises or lowers.
    quads.push_back({a0, b0, b1, a1});
}

// Both crossed and segments need one entry for each sample of the edit rectangle, and line must be
// in grid units. Segments are stored as pairs of points, entry then exit, which ApplyOutlineEdit
// reads two at a time.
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
                // With weights, one of the cell's four corners must carry some; otherwise the edit
                // would change nothing there and the cell stays whole. The bits of k choose the
                // corner: k = 2 is column +0, row +1.
                bool weighted = !e.weights;
                for (int k = 0; k < 4 && !weighted; ++k) {
                    const int wx = std::min(i - e.x0 + (k & 1), e.width - 1);
                    const int wz = std::min(j - e.z0 + (k >> 1), e.height - 1);
                    weighted = e.weights[wx + wz * e.width] > 1e-5f;
                }
                // Both are fractions of the way from p to q. The walk leaves the cell at the
                // nearer border, or at 1 where the line ends inside it.
                const float entry = walk.entry, out = std::min({walk.nextX, walk.nextZ, 1.0f});
                // A line that merely touches a corner of the cell spends no length in it and
                // leaves no mark.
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

// The polylines come in world units, the outer curve first and holes after it. The x1 and z1
// bounds of the edit are exclusive, and its width and height must match them, since they are the
// stride and size of its arrays; on a mismatch nothing is changed.
void Terrain::ApplyOutlineEdit(const std::vector<Vec2>& /*outline*/, const std::vector<std::vector<Vec2>>& polylines,
                               const HeightEdit& e)
{
    // The loops use this clipped range, but array positions still count from e.x0 and e.z0: with
    // e.x0 = -2, grid column 0 is array column 2.
    const int x0 = std::max(e.x0, 0), z0 = std::max(e.z0, 0);
    const int x1 = std::min(e.x1, vertexCountX), z1 = std::min(e.z1, vertexCountZ);
    if (vertexCount == 0 || e.width != e.x1 - e.x0 || e.height != e.z1 - e.z0 || x0 >= x1 || z0 >= z1 ||
        polylines.empty())
        return;
    const size_t count = static_cast<size_t>(e.width) * e.height;
    std::vector<uint8_t> crossed(count, 0);
    std::vector<std::vector<Vec2>> segments(count);

    // The curves are clipped to the grid's own rectangle before their cells are walked.
    const float maxX = static_cast<float>(vertexCountX - 1), maxZ = static_cast<float>(vertexCountZ - 1);
    std::vector<Vec2> corners{{0, 0}, {0, maxZ}, {maxX, maxZ}, {maxX, 0}};
    OutlineBsp grid;
    grid.Build(corners, -3600.0f, 3600.0f, false, 0.0f);

    // The curves in grid units: the outer one clockwise, holes counter-clockwise.
    GridOutline outline;
    std::vector<std::vector<Vec2>> pieces;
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
        // Repeating the first point makes the walk cover the closing edge too.
        curve.push_back(curve.front());
        pieces.clear();
        grid.ClipPolyline2D(curve, pieces);
        for (const std::vector<Vec2>& piece : pieces)
            if (piece.size() >= 2)
                MarkOutlineCells(crossed, piece, segments, e);
    }
    // Holes are loops of the same tree, so a cut sorts pieces in a hole to the outside.
    std::vector<std::vector<Vec2>> loops = outline.curves;
    OutlineBsp tree;
    tree.BuildLoops(loops, -3600.0f, 3600.0f, false, 0.001f);

    std::vector<std::vector<Vec3>> quads;
    std::vector<Vec3*> insideVertices;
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
            // A record left by an earlier edit is kept and cut further, not built anew.
            if (!cellPolygons[i])
                SplitCell(x, z);
            // Cells on the last column or row have no record to work on.
            if (!cellPolygons[i])
                continue;
            CellPolygons copy = *cellPolygons[i];
            insideVertices.clear();
            SplitCellPolygons(copy, tree, insideVertices);
            // Heights inside are taken from the surface before the edit.
            for (Vec3* v : insideVertices)
                v->y = GetEditedHeight(x, z, *v, e);
            if (!quads.empty()) {
                // Set before the first quad goes in: from this index on, polygons are cliffs,
                // which is how ClipPolylineToCliffs finds them.
                if (copy.surfaceCount < 0)
                    copy.surfaceCount = static_cast<int>(copy.polygons.size());
                for (std::vector<Vec3>& quad : quads)
                    copy.polygons.push_back(std::move(quad));
            }
            *cellPolygons[i] = std::move(copy);
        }
    }

    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
            const int k = (x - e.x0) + (z - e.z0) * e.width;
            // Either the mask or the curves can claim a vertex.
            const bool in = (e.mask && e.mask[k] == 1) || outline.Contains(static_cast<float>(x), static_cast<float>(z));
            if (!in)
                continue;
            const int i = x + z * vertexCountX;
            // On a grid vertex the blend fractions are 0, so the vertex's own weight and target
            // apply.
            heights[i] = GetEditedHeight(x, z, {static_cast<float>(x), heights[i], static_cast<float>(z)}, e);
            // Crossed cells got their new heights in the first pass; moving them again would add a
            // value of 2 twice. An uncrossed cell follows its (x, z) corner as a whole, including
            // cliffs from earlier edits.
            if (!crossed[k] && cellPolygons[i]) {
                for (std::vector<Vec3>& poly : cellPolygons[i]->polygons)
                    for (Vec3& v : poly)
                        v.y = GetEditedHeight(x, z, v, e);
            }
        }
    }
}

void Terrain::ApplyCut(const std::vector<Vec2>& polygon, const std::vector<std::vector<Vec2>>& polygons,
                       const HeightEdit& edit)
{
    // Whatever mode a caller filled in, a cut never raises the ground.
    HeightEdit lowering = edit;
    lowering.mode = HeightEdit::LowerToValue;
    ApplyOutlineEdit(polygon, polygons, lowering);
}

// Adds a point wherever the polyline passes through the plane of a cliff polygon, and removes
// none. The whole plane counts, not just the polygon's extent; an extra point lies on the segment
// it divides, so the line keeps its shape. Points are expected in grid units, like the polygons.
void CellPolygons::ClipPolylineToCliffs(std::vector<Vec3>& points) const
{
    if (surfaceCount < 0)
        return;
    for (size_t p = static_cast<size_t>(surfaceCount); p < polygons.size(); ++p) {
        const std::vector<Vec3>& poly = polygons[p];
        const PlaneD plane = PolygonNormalNewellF(poly.data(), static_cast<int>(poly.size()));
        // A polygon without area has no plane to test against.
        if (plane.a == 0 && plane.b == 0 && plane.c == 0)
            continue;
        auto side = [&](const Vec3& v) { return plane.a * v.x + plane.b * v.y + plane.c * v.z + plane.d; };
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const double s0 = side(points[k]), s1 = side(points[k + 1]);
            if ((s0 > 1e-5 && s1 < -1e-5) || (s0 < -1e-5 && s1 > 1e-5)) {
                // The signs differ, so the divisor cannot be 0: distances of 3 and -1 give t =
                // 0.75.
                const float t = static_cast<float>(s0 / (s0 - s1));
                points.insert(points.begin() + k + 1, points[k] + (points[k + 1] - points[k]) * t);
                // Steps over the new point, so that the next segment starts at the old end point.
                ++k;
            }
        }
    }
}
