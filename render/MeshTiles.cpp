/*
 * Slices the source's triangles into rows along z, then each row into cells along x, and finishes
 * every non-empty cell as a mesh of its own. Each cut hands the part before the line to the
 * current row or cell and leaves the rest for the next cut, so the lines must be visited in rising
 * order.
 */
#include "render/MeshTiles.h"

#include "core/MeshBuild.h"
#include "core/Rect2.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>

namespace {
using Polygon = std::vector<MeshVertex>;

// Cuts every polygon at component = value: what lies before the cut goes to before, the rest
// stays in polygons.
void CutAt(std::vector<Polygon>& polygons, std::vector<Polygon>& before, int component, float value)
{
    std::vector<Polygon> beyond;
    for (const Polygon& p : polygons) {
        Polygon above, below;
        SplitPolygonAtCoordinate(p, above, below, component, value);
        // A piece with fewer than three corners has no area and is dropped.
        if (below.size() >= 3)
            before.push_back(std::move(below));
        if (above.size() >= 3)
            beyond.push_back(std::move(above));
    }
    polygons = std::move(beyond);
}
} // namespace

void SplitMeshIntoTiles(const ModelMesh& source, std::vector<ModelMesh*>& slots, int columns, int rows,
                        const Rect2& rect, float cellWidth, float cellDepth)
{
    if (!source.data || columns <= 0 || rows <= 0 || slots.size() < size_t(columns) * size_t(rows))
        return;
    const MeshData& data = *source.data;
    std::vector<Polygon> remaining;
    AppendTrianglePolygons(remaining, data.vertices.data(), data.indices.data(), int(data.indices.size()));
    for (int r = 0; r <= rows && !remaining.empty(); ++r) {
        std::vector<Polygon> row;
        // The last line is held at the edge of rect: with minY 0, maxY 10, depth 4 and three rows
        // the lines lie at 0, 4, 8 and 10.
        CutAt(remaining, row, 2, std::min(rect.minY + float(r) * cellDepth, rect.maxY));
        if (r == 0)
            continue;
        for (int c = 0; c <= columns && !row.empty(); ++c) {
            std::vector<Polygon> cell;
            CutAt(row, cell, 0, std::min(rect.minX + float(c) * cellWidth, rect.maxX));
            if (c == 0 || cell.empty())
                continue;
            Mesh mesh;
            for (const Polygon& p : cell)
                for (size_t k = 2; k < p.size(); ++k)
                    mesh.AddTriangle(p[0], p[k - 1], p[k]);
            std::vector<ModelMesh*> finished;
            mesh.Finish(finished, source.material);
            if (!finished.empty())
                slots[size_t(r - 1) * size_t(columns) + size_t(c - 1)] = finished.back();
        }
    }
}
