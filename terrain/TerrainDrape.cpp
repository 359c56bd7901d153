/*
 * Lays meshes and outlines over the terrain by cutting them along grid lines and, for meshes,
 * moving each piece to the ground height. GetDrapeStep chooses how many cells lie between two
 * cuts: one on rough ground or where cells have their own polygons, up to eight on flat ground.
 * DrapeMeshes turns each mesh into triangles, has DrapePolygons cut and lift them, and replaces
 * the meshes with the results. CutOutlineToDrapeCells makes the same cuts on plain contours but
 * leaves heights alone, so the two must agree on working rectangle and cut lines. Cutting is done
 * in grid units, where a cell measures 1 by 1, and the results are scaled back.
 */
#include "terrain/Terrain.h"

#include "core/GeomTests.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "shape/kernels/ConvexClip.h"
#include "shape/kernels/OutlineBsp.h"

#include <algorithm>
#include <cmath>

namespace {

using DrapePoly = std::vector<MeshVertex>;

// The side of a value against a cut, with the cut's own tolerance (1e-5).
int SidePast(float value, float cut)
{
    const float d = value - cut;
    return d < -kEpsilon ? -1 : (d > kEpsilon ? 1 : 0);
}

// Cuts the polygons at first, first + step, ... up to last along one axis and hands each cut's
// pieces before it (none at 0) to take, in order; what lies beyond the last cut is dropped. A
// polygon is cut only from the first cut that reaches it: before that a cut would pass it on
// whole, starting one vertex later, so it is passed on so turned once, by the cuts it missed.
template <class Take>
void SweepSplit(std::vector<DrapePoly>& polys, int axis, int first, int last, int step, Take take)
{
    auto coordinate = [axis](const MeshVertex& v) { return axis == 0 ? v.position.x : v.position.z; };
    std::vector<float> lowest(polys.size());
    std::vector<size_t> order(polys.size());
    for (size_t i = 0; i < polys.size(); ++i) {
        float lo = kNone;
        for (const MeshVertex& v : polys[i])
            lo = std::min(lo, coordinate(v));
        lowest[i] = lo;
        order[i] = i;
    }
    // Sorting by lowest coordinate lets one index admit polygons as the cuts advance; the stable
    // sort keeps input order among equals.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lowest[a] < lowest[b]; });
    size_t next = 0;
    std::vector<DrapePoly> active, further, before;
    DrapePoly nearSide, farSide;
    size_t missed = 0;
    for (int cut = first;; cut = std::min(cut + step, last), ++missed) {
        while (next < order.size() && SidePast(lowest[order[next]], float(cut)) <= 0) {
            DrapePoly& p = polys[order[next++]];
            if (p.size() < 3)
                continue;
            // This is the turn for the missed cuts: a triangle admitted at the fifth cut has
            // missed four, and 4 % 3 turns it by one vertex.
            std::rotate(p.begin(), p.begin() + std::ptrdiff_t(missed % p.size()), p.end());
            active.push_back(std::move(p));
        }
        // take may have moved the pieces out, so the list is put back into a known state before it
        // is filled again.
        before.clear();
        further.clear();
        for (const DrapePoly& p : active) {
            SplitPolygonAtCoordinate(p, farSide, nearSide, axis, float(cut));
            // Pieces with fewer than three vertices have no area and are left out. At cut 0 the
            // near side lies outside the grid and is discarded.
            if (nearSide.size() >= 3 && cut != 0)
                before.push_back(nearSide);
            if (farSide.size() >= 3)
                further.push_back(farSide);
        }
        active.swap(further);
        // take is also called with an empty list, so it has to cope with one.
        take(cut, before);
        // The sweep ends early once nothing is being cut and nothing waits. After the last cut,
        // whatever is still active is dropped.
        if (cut == last || (active.empty() && next == order.size()))
            break;
    }
}

}  // namespace

// Measures how far the ground in the rectangle departs from one plane fitted to its four corner
// vertices. The rectangle is half open: left 2 and right 5 cover vertices 2, 3 and 4. An empty
// rectangle, or one outside the grid, gives 0.
float Terrain::MeasureFlatness(const VertexRect& v) const
{
    if (v.IsEmpty() || v.left < 0 || v.top < 0 || v.right > vertexCountX || v.bottom > vertexCountZ)
        return 0.0f;
    auto world = [&](int x, int z) {
        return Vec3{x * CellWidth, heights[x + z * vertexCountX], z * CellDepth};
    };
    const Vec3 corners[4] = {world(v.left, v.top), world(v.left, v.bottom - 1), world(v.right - 1, v.bottom - 1),
                             world(v.right - 1, v.top)};
    Vec3 n;
    PolygonNormal(n, corners, 4);
    // Four corners need not lie in one plane, so the offset is the average over all of them.
    const float d = -(Dot(n, corners[0]) + Dot(n, corners[1]) + Dot(n, corners[2]) + Dot(n, corners[3])) / 4;
    float worst = 0.0f;
    for (int z = v.top; z < v.bottom; ++z) {
        for (int x = v.left; x < v.right; ++x) {
            // One cell with its own polygons ends the search with a value above every threshold.
            // That forces step 1, the one step at which DrapePolygons cuts against such polygons.
            if (cellPolygons[x + z * vertexCountX])
                return kNone;
            worst = std::max(worst, std::fabs(Dot(n, world(x, z)) + d));
        }
    }
    return worst;
}

int Terrain::GetDrapeStep(const std::vector<ModelMesh*>& meshes, VertexRect* out) const
{
    Box3 meshBounds = kEmptyBox3;
    for (const ModelMesh* mesh : meshes) {
        if (!mesh || !mesh->data)
            continue;
        const Box3& b = mesh->data->bounds;
        // Inverted bounds mean an empty mesh and must not widen the box. If no mesh counts, the
        // box stays empty and the result is 0.
        if (b.minX > b.maxX || b.minZ > b.maxZ)
            continue;
        Box3Extend(meshBounds, {b.minX, b.minY, b.minZ});
        Box3Extend(meshBounds, {b.maxX, b.maxY, b.maxZ});
    }
    return GetDrapeStepForBounds(meshBounds, out);
}

// Returns the number of cells between cuts, or 0 when the bounds are empty or cover no grid
// vertices; out is then left untouched.
int Terrain::GetDrapeStepForBounds(const Box3& meshBounds, VertexRect* out) const
{
    // Rounds the lower edge down and the upper edge up to a half-open range: 3.7 to 5.2 gives 3
    // and 6, so vertices 3, 4 and 5. The clamp keeps the casts within int. Bounds wholly on the
    // negative side give 0 and 0, an empty range.
    auto first = [](float v, int limit) {
        const float g = std::clamp(v, -1e9f, 1e9f);
        return g < 1.0f ? 0 : std::min(static_cast<int>(g), limit);
    };
    auto last = [](float v, int limit) {
        const float g = std::clamp(v, -1e9f, 1e9f);
        return g < 0.0f ? 0 : std::min(static_cast<int>(g) + 1, limit);
    };
    VertexRect r{first(meshBounds.minX * CellsPerUnitX, vertexCountX), first(meshBounds.minZ * CellsPerUnitZ, vertexCountZ),
                 last(meshBounds.maxX * CellsPerUnitX, vertexCountX), last(meshBounds.maxZ * CellsPerUnitZ, vertexCountZ)};
    if (meshBounds.minX > meshBounds.maxX || r.IsEmpty())
        return 0;
    const float deviation = MeasureFlatness(r);
    // The flatter the ground, the wider the step: a deviation of 5 gives 3 cells, one of 2 or less
    // gives 8.
    int step = deviation > 16 ? 1 : deviation > 8 ? 2 : deviation > 4 ? 3 : deviation > 2 ? 4 : 8;
    // The step may not exceed the rectangle, so a strip three vertices wide gets at most 3.
    step = std::min({step, r.Width(), r.Height()});
    if (step < 2)
        step = 1;
    if (out)
        *out = r;
    return step;
}

namespace {

using DrapeContour = std::vector<Vec3>;
using DrapeContours = std::vector<DrapeContour>;

// Splits the group at the line where the axis (0 x, 2 z) has the value: the pieces at or below it
// into below, those at or above it into above. A contour wholly on one side is moved whole.
void SplitContoursAt(DrapeContours& group, int axis, float value, DrapeContours& below, DrapeContours& above)
{
    const Vec3 normal = axis == 0 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    // Each plane keeps the side where its value is not negative. For a line at 4, a point at 3
    // gives -3 + 4 = 1 for keepBelow and 3 - 4 = -1 for keepAbove.
    const Plane keepBelow{{-normal.x, 0, -normal.z}, value}, keepAbove{normal, -value};
    for (DrapeContour& contour : group) {
        float lo = kNone, hi = -kNone;
        for (const Vec3& p : contour) {
            const float c = axis == 0 ? p.x : p.z;
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
        // Tested first, so a contour lying on the line within the tolerance goes below and is not
        // stored twice.
        if (SidePast(hi, value) <= 0) {
            below.push_back(std::move(contour));
        } else if (SidePast(lo, value) >= 0) {
            above.push_back(std::move(contour));
        } else {
            // Clipping changes the contour in place, so the lower half works on a copy and the
            // upper half uses up the original.
            DrapeContour lower = contour;
            if (ClipClosedPolygonToPlanes(lower, &keepBelow, 1) && lower.size() >= 3)
                below.push_back(std::move(lower));
            if (ClipClosedPolygonToPlanes(contour, &keepAbove, 1) && contour.size() >= 3)
                above.push_back(std::move(contour));
        }
    }
    group.clear();
}

// Cuts the group at lines[lo .. hi) by halves, so that every point is copied once per halving
// rather than once per line, and hands each piece between two lines to take, in order.
template <class Take>
void CutContoursAtLines(DrapeContours& group, int axis, const std::vector<int>& lines, size_t lo, size_t hi,
                        Take& take)
{
    // An empty group stops here, so take receives just groups that hold something.
    if (group.empty())
        return;
    if (lo >= hi) {
        take(group);
        return;
    }
    const size_t mid = lo + (hi - lo) / 2;
    DrapeContours below, above;
    SplitContoursAt(group, axis, float(lines[mid]), below, above);
    CutContoursAtLines(below, axis, lines, lo, mid, take);
    CutContoursAtLines(above, axis, lines, mid + 1, hi, take);
}

// The lines a sweep from first by step up to last cuts at, less the one at 0, and the value past
// which everything is dropped.
std::vector<int> SweepLines(int first, int last, int step)
{
    std::vector<int> lines;
    for (int cut = first;; cut = std::min(cut + step, last)) {
        if (cut != 0)
            lines.push_back(cut);
        if (cut == last)
            break;
    }
    // The last line is taken off because keepWithin has already trimmed there. The list cannot be
    // empty, since callers ensure that last is greater than first and so not 0.
    lines.pop_back();
    return lines;
}

} // namespace

// Fills cells with one entry per block of step by step cells that the outline reaches, row by row
// along z and by rising x within a row. Returns false if the outline covers no part of the grid; a
// working rectangle without any cells gives true and an empty list.
bool Terrain::CutOutlineToDrapeCells(const std::vector<std::vector<Vec3>>& contours,
                                     std::vector<std::vector<std::vector<Vec3>>>& cells) const
{
    cells.clear();
    Box3 bounds = kEmptyBox3;
    for (const DrapeContour& contour : contours)
        for (const Vec3& p : contour)
            Box3Extend(bounds, p);
    VertexRect rect;
    const int step = GetDrapeStepForBounds(bounds, &rect);
    if (step == 0)
        return false;
    // The working rectangle of DrapePolygons, in grid units as it cuts.
    const int xs = std::max(rect.left, 0), zs = std::max(rect.top, 0);
    const int xe = std::min(rect.right + 1, vertexCountX - 1), ze = std::min(rect.bottom + 1, vertexCountZ - 1);
    if (step < 1 || xs >= xe || zs >= ze)
        return true;
    DrapeContours group;
    for (const DrapeContour& contour : contours) {
        if (contour.size() < 3)
            continue;
        // Works on a copy in grid units, as the contours passed in are const. Heights are left as
        // they are.
        DrapeContour grid = contour;
        for (Vec3& p : grid)
            p = {p.x * CellsPerUnitX, p.y, p.z * CellsPerUnitZ};
        group.push_back(std::move(grid));
    }
    // What lies past the last line, and before a first line at 0, is dropped by the draping.
    auto keepWithin = [](DrapeContours& g, int axis, int first, int last) {
        DrapeContours below, above, dropped;
        SplitContoursAt(g, axis, float(last), below, dropped);
        // Only a first line at 0 is a border to trim at. With any other first line, what lies
        // before it forms a piece of its own, as in SweepSplit.
        if (first == 0) {
            SplitContoursAt(below, axis, 0.0f, dropped, above);
            g = std::move(above);
        } else {
            g = std::move(below);
        }
    };
    keepWithin(group, 2, zs, ze);
    const std::vector<int> rows = SweepLines(zs, ze, step), columns = SweepLines(xs, xe, step);
    // Scales a finished block back to world units before it is stored.
    auto takeCell = [&](DrapeContours& cell) {
        for (DrapeContour& contour : cell)
            for (Vec3& p : contour)
                p = {p.x * CellWidth, p.y, p.z * CellDepth};
        cells.push_back(std::move(cell));
    };
    // Each band along z is trimmed and cut along x by itself, so the column cuts work on short
    // contours.
    auto takeBand = [&](DrapeContours& band) {
        keepWithin(band, 0, xs, xe);
        CutContoursAtLines(band, 0, columns, 0, columns.size(), takeCell);
    };
    CutContoursAtLines(group, 2, rows, 0, rows.size(), takeBand);
    return true;
}

// Replaces the meshes in the vector with draped ones and returns the step. On 0 nothing has been
// changed or deleted, and the caller's meshes remain as they were.
int Terrain::DrapeMeshes(std::vector<ModelMesh*>& meshes, bool keepHeights)
{
    if (meshes.empty())
        return 0;
    VertexRect rect;
    const int step = GetDrapeStep(meshes, &rect);
    if (step == 0)
        return 0;
    std::vector<ModelMesh*> draped;
    for (ModelMesh* mesh : meshes)
        if (mesh)
            DrapeMesh(draped, *mesh, rect, step, keepHeights);
    // The old meshes are deleted after all the draping, which reads them; the vector then holds
    // the new meshes instead.
    for (ModelMesh* mesh : meshes)
        DeleteModelMesh(mesh);
    meshes = std::move(draped);
    return step;
}

void Terrain::DrapeMesh(std::vector<ModelMesh*>& out, const ModelMesh& mesh, const VertexRect& rect, int step,
                        bool keepHeights)
{
    if (!mesh.data)
        return;
    const std::vector<MeshVertex>& vertices = mesh.data->vertices;
    const std::vector<uint32_t>& indices = mesh.data->indices;
    std::vector<DrapePoly> polys;
    // One or two indices left over at the end are ignored, and a triangle that refers to a vertex
    // outside the list is skipped.
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        if (indices[k] >= vertices.size() || indices[k + 1] >= vertices.size() || indices[k + 2] >= vertices.size())
            continue;
        polys.push_back({vertices[indices[k]], vertices[indices[k + 1]], vertices[indices[k + 2]]});
    }
    DrapePolygons(polys, rect, step, keepHeights);
    Mesh built;
    for (const DrapePoly& p : polys)
        for (size_t k = 2; k < p.size(); ++k)
            built.AddTriangle(p[0], p[k - 1], p[k]);
    built.Finish(out, mesh.material);
}

// Replaces polys with the cut and lifted pieces. With keep, the old y counts as a height above the
// ground; without it, the pieces lie on the ground.
void Terrain::DrapePolygons(std::vector<DrapePoly>& polys, const VertexRect& rect, int step, bool keep)
{
    const int xs = std::max(rect.left, 0), zs = std::max(rect.top, 0);
    const int xe = std::min(rect.right + 1, vertexCountX - 1), ze = std::min(rect.bottom + 1, vertexCountZ - 1);
    if (step < 1 || xs >= xe || zs >= ze) {
        polys.clear();
        return;
    }
    // From here until the end x and z are in grid units, so the integer part of a coordinate is
    // its cell index.
    for (DrapePoly& p : polys)
        for (MeshVertex& v : p)
            v.position = {v.position.x * CellsPerUnitX, v.position.y, v.position.z * CellsPerUnitZ};

    // Pieces collected under one cell. At step 1, c and r name the cell they lie in; at a larger
    // step they name just the last cell of the block, so the lifting below finds the cell for each
    // vertex instead.
    struct Bucket
    {
        int c, r;
        std::vector<DrapePoly> pieces;
    };
    std::vector<Bucket> buckets;
    std::vector<DrapePoly> remaining = std::move(polys);
    // Pieces wholly beyond the last column are never bucketed, nor, when the columns start at
    // the grid's edge, pieces wholly before it: they go at once rather than being cut along
    // every band they cross.
    remaining.erase(std::remove_if(remaining.begin(), remaining.end(),
                                   [&](const DrapePoly& p) {
                                       if (p.size() < 3)
                                           return true;
                                       float lo = p[0].position.x, hi = lo;
                                       for (const MeshVertex& v : p) {
                                           lo = std::min(lo, v.position.x);
                                           hi = std::max(hi, v.position.x);
                                       }
                                       return SidePast(lo, float(xe)) > 0 || (xs == 0 && SidePast(hi, 0.0f) < 0);
                                   }),
                    remaining.end());
    SweepSplit(remaining, 2, zs, ze, step, [&](int w, std::vector<DrapePoly>& band) {
        // The band between w - step and w goes cell by cell along x.
        SweepSplit(band, 0, xs, xe, step, [&](int cx, std::vector<DrapePoly>& pieces) {
            // A cut is the far edge of its cell, hence the minus one: pieces handed over at x cut
            // 5 lie in column 4.
            if (!pieces.empty())
                buckets.push_back({cx - 1, w - 1, std::move(pieces)});
        });
    });

    std::vector<DrapePoly> result, inside;
    for (Bucket& bucket : buckets) {
        // A cell with its own polygons is draped on each of those surfaces in turn, so a piece can
        // yield several parts. The pieces are read but not moved, because the next surface needs
        // them too.
        if (step == 1 && GetCellPolygons(bucket.c, bucket.r)) {
            const CellPolygons& cell = *GetCellPolygons(bucket.c, bucket.r);
            for (int s = 0; s < cell.SurfaceCount(); ++s) {
                const std::vector<Vec3>& surface = cell.polygons[s];
                if (surface.size() < 3)
                    continue;
                Vec3 n;
                PolygonNormal(n, surface.data(), static_cast<int>(surface.size()));
                // The height is found by dividing by n.y, so a vertical surface gives no height
                // and is skipped.
                if (std::fabs(n.y) <= 1e-5f)
                    continue;
                const float d = -Dot(n, surface[0]);
                OutlineBsp tree;
                tree.SetTolerance(1e-4f);
                tree.BuildFrom3D(surface, -3600.0f, 3600.0f, false, 0.0f);
                inside.clear();
                for (const DrapePoly& piece : bucket.pieces)
                    tree.SplitTriangles(piece, inside, nullptr, 1);
                for (DrapePoly& part : inside) {
                    if (part.size() < 3)
                        continue;
                    for (MeshVertex& v : part) {
                        const float ground = -(n.x * v.position.x + n.z * v.position.z + d) / n.y;
                        // Solves the surface's plane for y. A level surface at height 12 has
                        // normal (0, 1, 0) and d = -12, so ground is 12; a vertex with y = 3 ends
                        // at 15 with keep and at 12 without.
                        v.position.y = ground + (keep ? v.position.y : 0.0f);
                        v.normal = GetNormalInCell(bucket.c, bucket.r, v.position.x, v.position.z);
                    }
                    result.push_back(std::move(part));
                }
            }
            continue;
        }
        for (DrapePoly& piece : bucket.pieces) {
            for (MeshVertex& v : piece) {
                // A vertex outside the grid keeps these defaults: ground at 0 and a normal
                // pointing up.
                Vec3 n{0, 1, 0};
                float ground = 0.0f;
                if (step == 1) {
                    // Uses the bucket's cell and not the vertex's own coordinates. A vertex on the
                    // border at x = 5 of a piece in column 4 would otherwise be taken for column
                    // 5.
                    ground = GetHeightInCell(bucket.c, bucket.r, v.position.x, v.position.z, &n);
                } else {
                    // A wide block spans several cells, so the cell comes from the vertex itself:
                    // x = 7.3 falls in column 7. The test below keeps the index within the grid.
                    const int c = static_cast<int>(v.position.x), r = static_cast<int>(v.position.z);
                    if (c >= 0 && r >= 0 && c < vertexCountX && r < vertexCountZ)
                        ground = GetRenderedHeightInCell(c, r, v.position.x, v.position.z, &n);
                }
                v.position.y = ground + (keep ? v.position.y : 0.0f);
                v.normal = n;
            }
            result.push_back(std::move(piece));
        }
    }
    // Scaled back last, since the height and normal lookups above take grid units.
    for (DrapePoly& p : result)
        for (MeshVertex& v : p)
            v.position = {v.position.x * CellWidth, v.position.y, v.position.z * CellDepth};
    polys = std::move(result);
}
