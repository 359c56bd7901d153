/*
 * Cuts the triangles of two solids along each other, drops the pieces the chosen operation does
 * not want and writes what is left as meshes. Each operand has a polygon list, which the cutting
 * changes, and a tree built from that list before any cut. Both must be loaded before Run, which
 * cuts the lists, tests each against the other operand's tree, and copies the second list into the
 * first unless clipping. The mesh is built from the first list alone. A grid over the second list
 * keeps the pair search short.
 */
#include "shape/kernels/MeshBoolean.h"

#include "render/Material.h"
#include "shape/kernels/CsgTreeNode.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int IndexOfId(const std::vector<int32_t>& ids, int32_t id)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

// Strict comparisons: boxes that only touch still count as overlapping.
bool BoundsOverlap(const CsgPolygon& a, const CsgPolygon& b)
{
    return !(a.boundsMax.x < b.boundsMin.x || b.boundsMax.x < a.boundsMin.x ||
             a.boundsMax.y < b.boundsMin.y || b.boundsMax.y < a.boundsMin.y ||
             a.boundsMax.z < b.boundsMin.z || b.boundsMax.z < a.boundsMin.z);
}

// Uniform grid over the bounds of a list of polygons, answering which of them may overlap a
// box, in list order.
class CsgRunGrid
{
public:
    // Enters each polygon in every cell its box reaches. The cells per axis grow with the cube
    // root of the count: 100 polygons give int(4.64 * 2) = 9, so 729 cells; the cap of 64 keeps
    // the total at 262144.
    explicit CsgRunGrid(const std::vector<CsgPolygon*>& polygons) : m_stamps(polygons.size(), 0)
    {
        if (polygons.empty())
            return;
        m_lo = polygons[0]->boundsMin;
        Vec3D hi = polygons[0]->boundsMax;
        for (const CsgPolygon* p : polygons) {
            m_lo = {std::min(m_lo.x, p->boundsMin.x), std::min(m_lo.y, p->boundsMin.y),
                    std::min(m_lo.z, p->boundsMin.z)};
            hi = {std::max(hi.x, p->boundsMax.x), std::max(hi.y, p->boundsMax.y),
                  std::max(hi.z, p->boundsMax.z)};
        }
        const int n = std::clamp(int(std::cbrt(double(polygons.size())) * 2.0), 1, 64);
        m_n = n;
        m_cell = {(hi.x - m_lo.x) / n, (hi.y - m_lo.y) / n, (hi.z - m_lo.z) / n};
        m_cells.resize(size_t(n) * n * n);
        for (size_t k = 0; k < polygons.size(); ++k) {
            int lo[3], up[3];
            CellRange(polygons[k]->boundsMin, polygons[k]->boundsMax, lo, up);
            for (int x = lo[0]; x <= up[0]; ++x)
                for (int y = lo[1]; y <= up[1]; ++y)
                    for (int z = lo[2]; z <= up[2]; ++z)
                        m_cells[(size_t(x) * n + y) * n + z].push_back(int(k));
        }
    }

    // The result can hold polygons that merely share a cell with the box, so callers still test
    // bounds. It writes the stamps despite being const, so one grid must not be queried from two
    // threads at once.
    void Query(const Vec3D& lo, const Vec3D& hi, std::vector<int>& out) const
    {
        out.clear();
        if (m_cells.empty())
            return;
        // A new number per query makes all old stamps stale without resetting them; a polygon
        // found in several cells is then added once.
        ++m_stamp;
        int a[3], b[3];
        CellRange(lo, hi, a, b);
        for (int x = a[0]; x <= b[0]; ++x)
            for (int y = a[1]; y <= b[1]; ++y)
                for (int z = a[2]; z <= b[2]; ++z)
                    for (int k : m_cells[(size_t(x) * m_n + y) * m_n + z])
                        if (m_stamps[k] != m_stamp) {
                            m_stamps[k] = m_stamp;
                            out.push_back(k);
                        }
        // Cells are walked by position, so sorting is what restores list order and with it the
        // order of the cuts.
        std::sort(out.begin(), out.end());
    }

private:
    // Cell index along one axis, held to 0..m_n - 1. With 9 cells of size 2 from 0, the upper
    // bound 18 gives 9 and is pulled back to 8.
    int Cell(double v, double lo, double size) const
    {
        // All polygons lie flat on this axis; one layer of cells serves and the division by zero
        // is avoided.
        if (!(size > 0.0))
            return 0;
        // Clamped before the conversion: a far coordinate must not overflow the int.
        const double c = std::floor((v - lo) / size);
        if (!(c > 0.0))
            return 0;
        return c >= double(m_n - 1) ? m_n - 1 : int(c);
    }
    void CellRange(const Vec3D& lo, const Vec3D& hi, int* a, int* b) const
    {
        a[0] = Cell(lo.x, m_lo.x, m_cell.x);
        a[1] = Cell(lo.y, m_lo.y, m_cell.y);
        a[2] = Cell(lo.z, m_lo.z, m_cell.z);
        b[0] = Cell(hi.x, m_lo.x, m_cell.x);
        b[1] = Cell(hi.y, m_lo.y, m_cell.y);
        b[2] = Cell(hi.z, m_lo.z, m_cell.z);
    }

    Vec3D m_lo{0, 0, 0}, m_cell{0, 0, 0};
    int m_n = 1;
    std::vector<std::vector<int>> m_cells;
    mutable std::vector<uint64_t> m_stamps;
    mutable uint64_t m_stamp = 0;
};

} // namespace

void MeshBoolean::LoadFirst(const std::vector<ModelMesh*>& meshes)
{
    first.Clear();
    first.AddMesh(meshes, kFirstOperandId);
    BuildCsgTree(first, firstTree);
}

void MeshBoolean::LoadSecond(const std::vector<ModelMesh*>& meshes)
{
    second.Clear();
    second.AddMesh(meshes, kSecondOperandId);
    BuildCsgTree(second, secondTree);
}

void MeshBoolean::Combine(const std::vector<ModelMesh*>& firstMeshes,
                          const std::vector<ModelMesh*>& secondMeshes, SolidBooleanOp op,
                          std::vector<ModelMesh*>& out)
{
    LoadFirst(firstMeshes);
    LoadSecond(secondMeshes);
    Run(out, op);
    Clear();
}

void MeshBoolean::SplitIntersecting(bool splitSecond)
{
    // The second list's triangles in their order, each the head of the run of its pieces: a
    // cut links pieces right behind the polygon cut, so a triangle's pieces stay together, and
    // they lie within its bounds. A grid over those bounds finds the runs whose bounds a polygon
    // of the first list may overlap; the others would fail the bounds test anyway.
    std::vector<CsgPolygon*> runs;
    // Heads are gathered before any cut, while each polygon is still a whole triangle.
    for (CsgPolygon* b = second.head; b; b = b->next)
        runs.push_back(b);
    const CsgRunGrid grid(runs);
    std::vector<int> candidates;
    // Pieces cut from a are linked behind it, so this loop reaches them too and queries with their
    // own bounds.
    for (CsgPolygon* a = first.head; a; a = a->next) {
        grid.Query(a->boundsMin, a->boundsMax, candidates);
        for (int k : candidates) {
            CsgPolygon* const runEnd = size_t(k) + 1 < runs.size() ? runs[k + 1] : nullptr;
            for (CsgPolygon* b = runs[k]; b != runEnd; b = b->next)
                SplitPair(a, b, splitSecond);
        }
    }
}

// Cheap tests come first: the recorded ids, then the boxes, then the triangles. Without
// splitSecond nothing is recorded in b, so a repeated pair passes through the tests and changes
// nothing.
void MeshBoolean::SplitPair(CsgPolygon* a, CsgPolygon* b, bool splitSecond)
{
    const int i = IndexOfId(a->splitBy, b->id);
    const int j = IndexOfId(b->splitBy, a->id);
    if (i >= 0 && j >= 0)
        return;
    if (!BoundsOverlap(*a, *b))
        return;
    const Vec3D ca[3] = {a->v[0].position, a->v[1].position, a->v[2].position};
    const Vec3D cb[3] = {b->v[0].position, b->v[1].position, b->v[2].position};
    if (!TriTriIntersect(ca, a->plane, cb, b->plane))
        return;
    // The id is recorded before the cut, so it is already in the list when CsgSplitPolygon runs.
    if (i < 0) {
        a->splitBy.push_back(b->id);
        CsgSplitPolygon(a, b->plane);
    }
    if (j < 0 && splitSecond) {
        b->splitBy.push_back(a->id);
        CsgSplitPolygon(b, a->plane);
    }
}

// Adds copies, leaving the second list intact; polygons without a material are left out. Flipping
// must turn winding, normals and plane together: the plane (1, 0, 0, -5) becomes (-1, 0, 0, 5),
// the same points facing the other way.
void MeshBoolean::MergeSecond(bool flip)
{
    for (const CsgPolygon* p = second.head; p; p = p->next) {
        if (!p->material)
            continue;
        CsgPolygon* copy = new CsgPolygon(*p);
        copy->next = nullptr;
        if (flip) {
            std::swap(copy->v[0], copy->v[2]);
            for (CsgVertex& v : copy->v)
                v.normal = -v.normal;
            copy->plane = {-copy->plane.a, -copy->plane.b, -copy->plane.c, -copy->plane.d};
        }
        // The copy must refer to the first list's material, as that list builds the mesh.
        copy->material = first.FindMaterial(*p->material);
        first.PushFront(copy);
    }
}

// Changes both lists, so another operation needs both operands loaded again.
void MeshBoolean::Run(std::vector<ModelMesh*>& out, SolidBooleanOp op)
{
    // Clip never merges the second operand, so cutting it would be wasted work.
    SplitIntersecting(op != SolidBooleanOp::Clip);
    // Starts inverted so that the first root box replaces it; an operand without a root adds
    // nothing.
    BoundBoxD bounds{9999999, 9999999, 9999999, -9999999, -9999999, -9999999};
    for (const CsgTree* tree : {&firstTree, &secondTree}) {
        if (!tree->root)
            continue;
        const CsgTreeNode& r = *tree->root;
        bounds = {std::min(bounds.minX, r.boundsMin.x), std::min(bounds.minY, r.boundsMin.y),
                  std::min(bounds.minZ, r.boundsMin.z), std::max(bounds.maxX, r.boundsMax.x),
                  std::max(bounds.maxY, r.boundsMax.y), std::max(bounds.maxZ, r.boundsMax.z)};
    }
    // Merging comes after both ray tests: it copies only what survived in the second list, and
    // copies merged earlier would be tested against their own solid.
    switch (op) {
    case SolidBooleanOp::Union:
        CsgPolygonList::RemoveByRayTest(first, secondTree, true, false, true, bounds);
        CsgPolygonList::RemoveByRayTest(second, firstTree, true, true, true, bounds);
        MergeSecond(false);
        break;
    case SolidBooleanOp::Subtract:
        CsgPolygonList::RemoveByRayTest(first, secondTree, true, true, false, bounds);
        CsgPolygonList::RemoveByRayTest(second, firstTree, false, true, true, bounds);
        // What remains of the second operand becomes the wall of the cavity, so it has to face the
        // other way.
        MergeSecond(true);
        break;
    case SolidBooleanOp::Intersect:
        CsgPolygonList::RemoveByRayTest(first, secondTree, false, false, true, bounds);
        CsgPolygonList::RemoveByRayTest(second, firstTree, false, true, true, bounds);
        MergeSecond(false);
        break;
    case SolidBooleanOp::Clip:
        CsgPolygonList::RemoveByRayTest(first, secondTree, true, true, true, bounds);
        break;
    // Removes nothing: both operands, cut along each other, go into the result.
    default:
        MergeSecond(false);
        break;
    }
    first.BuildMesh(out);
}

void MeshBoolean::Clear()
{
    DeleteCsgTree(firstTree);
    DeleteCsgTree(secondTree);
    first.Clear();
    second.Clear();
}
