// The ground's surface cut to outlines: ponds and pools take the ground inside their outlines as
// their own mesh.
#include "terrain/Terrain.h"

#include "render/Material.h"
#include "render/Mesh.h"
#include "shape/kernels/OutlineBsp.h"

#include <algorithm>
#include <utility>

// Appends the ground pieces, in world units, that lie inside all the given trees: what one tree
// keeps is cut by the next. The box only limits which cells are visited and does not trim the
// pieces. Null and empty trees are skipped, so without a usable tree whole cells come back.
void Terrain::GetSurfaceInOutlines(const Box3& box, const std::vector<const OutlineBsp*>& trees,
                                   std::vector<std::vector<Vec3>>& out) const
{
    if (vertexCountX < 2 || vertexCountZ < 2)
        return;
    VertexRect v = GetCellRect(Rect2{box.minX, box.minZ, box.maxX, box.maxZ});
    // The bounds now count cells, one fewer than vertices, as each cell reads the column and row
    // after it. Holding left and top to the right and bottom limits makes a box beyond the grid an
    // empty loop.
    v.right = std::min(v.right, vertexCountX - 1);
    v.bottom = std::min(v.bottom, vertexCountZ - 1);
    v.left = std::min(std::max(v.left, 0), v.right);
    v.top = std::min(std::max(v.top, 0), v.bottom);
    auto world = [&](int x, int z) {
        return Vec3{x * CellWidth, heights[x + z * vertexCountX], z * CellDepth};
    };
    std::vector<std::vector<Vec3>> pieces, kept;
    for (int r = v.top; r < v.bottom; ++r) {
        for (int c = v.left; c < v.right; ++c) {
            pieces.clear();
            if (const CellPolygons* split = GetCellPolygons(c, r)) {
                // Takes every polygon of a split cell, cliffs included; x and z need scaling to
                // world units, heights do not.
                for (const std::vector<Vec3>& polygon : split->polygons) {
                    std::vector<Vec3>& piece = pieces.emplace_back();
                    for (const Vec3& p : polygon)
                        piece.push_back({p.x * CellWidth, p.y, p.z * CellDepth});
                }
            } else {
                pieces.push_back({world(c, r), world(c, r + 1), world(c + 1, r + 1), world(c + 1, r)});
            }
            for (const OutlineBsp* tree : trees) {
                if (!tree || tree->Empty())
                    continue;
                kept.clear();
                for (const std::vector<Vec3>& piece : pieces)
                    tree->ClipPolygon(piece, kept, nullptr);
                pieces.swap(kept);
            }
            for (std::vector<Vec3>& piece : pieces)
                if (piece.size() >= 3)
                    out.push_back(std::move(piece));
        }
    }
}

// Makes a mesh of the ground inside the trees, raised by offset, with texture coordinates taken
// from m. Nothing is added to out if no tree is usable or no ground remains.
void Terrain::BuildSurfaceMesh(std::vector<ModelMesh*>& out, const std::vector<const OutlineBsp*>& trees,
                               const Material& material, const Mat4& m, float offset, float minTop) const
{
    Box3 outlineBounds = kEmptyBox3;
    for (const OutlineBsp* tree : trees) {
        if (!tree || tree->Empty())
            continue;
        const Box3& b = tree->Bounds();
        outlineBounds = {std::min(outlineBounds.minX, b.minX), std::min(outlineBounds.minY, b.minY), std::min(outlineBounds.minZ, b.minZ),
                  std::max(outlineBounds.maxX, b.maxX), std::max(outlineBounds.maxY, b.maxY), std::max(outlineBounds.maxZ, b.maxZ)};
    }
    // Still inverted if no tree contributed its bounds.
    if (outlineBounds.minX > outlineBounds.maxX)
        return;
    std::vector<std::vector<Vec3>> pieces;
    GetSurfaceInOutlines(outlineBounds, trees, pieces);
    if (pieces.empty())
        return;
    Mesh mesh(true);
    float top = -9999999.0f;
    // Also tracks the highest raised vertex, so all triangles must be added before top is compared
    // with minTop.
    auto vertex = [&](Vec3 p) {
        p.y += offset;
        top = std::max(top, p.y);
        const float u = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
        const float tv = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
        return MeshVertex{p, {0, 1, 0}, u, tv};
    };
    // A fan around the first point: five points give three triangles.
    for (const std::vector<Vec3>& piece : pieces)
        for (size_t k = 2; k < piece.size(); ++k)
            mesh.AddTriangle(vertex(piece[0]), vertex(piece[k - 1]), vertex(piece[k]));
    // A surface lying wholly below minTop is dropped; one that just reaches it is kept.
    if (minTop <= top)
        mesh.Finish(out, material);
}
