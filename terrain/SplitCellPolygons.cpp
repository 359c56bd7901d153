/*
 * Cuts each polygon of a split cell along an outline, regroups the pieces so that ground stays
 * ahead of cliffs with the inside pieces leading each group, and hands back writable pointers to
 * the inside vertices.
 */
#include "terrain/CellPolygons.h"

#include "shape/kernels/OutlineBsp.h"

#include <utility>

void SplitCellPolygons(CellPolygons& cell, const OutlineBsp& tree,
                       std::vector<Vec3*>& insideVertices)
{
    const size_t surfaces = static_cast<size_t>(cell.SurfaceCount());
    std::vector<std::vector<Vec3>> insideGround, outsideGround, insideCliffs, outsideCliffs;
    for (size_t p = 0; p < cell.polygons.size(); ++p) {
        if (p < surfaces)
            tree.ClipPolygon(cell.polygons[p], insideGround, &outsideGround);
        else
            tree.ClipPolygon(cell.polygons[p], insideCliffs, &outsideCliffs);
    }
    std::vector<std::vector<Vec3>> result = std::move(insideGround);
    // Counted before the outside pieces join: 2 inside and 3 outside give 2 here and a groundCount
    // of 5, where the inside cliffs then start.
    const size_t insideCount = result.size();
    for (std::vector<Vec3>& poly : outsideGround)
        result.push_back(std::move(poly));
    const size_t groundCount = result.size();
    // A cell of ground only has no cliffs to sort and stays all ground.
    if (cell.surfaceCount >= 0) {
        for (std::vector<Vec3>& poly : insideCliffs)
            result.push_back(std::move(poly));
        for (std::vector<Vec3>& poly : outsideCliffs)
            result.push_back(std::move(poly));
        cell.surfaceCount = static_cast<int>(groundCount);
    }
    cell.polygons = std::move(result);
    // Pointers are taken only once the polygons sit in the cell; resizing or replacing its lists
    // afterwards leaves them dangling.
    auto collect = [&](size_t first, size_t last) {
        for (size_t p = first; p < last; ++p)
            for (Vec3& v : cell.polygons[p])
                insideVertices.push_back(&v);
    };
    collect(0, insideCount);
    if (cell.surfaceCount >= 0)
        collect(groundCount, groundCount + insideCliffs.size());
}
