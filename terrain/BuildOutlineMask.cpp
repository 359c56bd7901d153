/*
 * Turns a shape into a mask over a rectangle of terrain cells and hands back the plan outline and
 * curve polylines behind it. All changes are made to a copy, so the caller's shape stays as it is.
 */
#include "terrain/BuildOutlineMask.h"

#include "core/PolylineEdit.h"
#include "shape/Curve.h"
#include "shape/PolygonEdgeTable.h"
#include "shape/Shape.h"
#include "terrain/Terrain.h"

#include <cmath>

std::vector<uint8_t> BuildOutlineMask(const Shape& shape, const VertexRect& rect, std::vector<Vec2>& outline,
                                      std::vector<std::vector<Vec2>>& polylines, std::vector<Vec3>* points,
                                      float offset)
{
    Shape copy(shape.slot);
    copy.CopyFrom(shape, shape.slot);
    if (offset != 0.0f && std::isfinite(offset))
        copy.ApplyMatrix(kIdentityMatrix, offset);
    copy.BakeTransform();
    if (!copy.curves.empty() && copy.curves[0]->closed) {
        // The first curve bounds the area, the others are holes in it.
        for (size_t k = 0; k < copy.curves.size(); ++k)
            copy.curves[k]->SetOrientation(k == 0 ? 1 : 0);
    }
    // Flat at height 0: the outline is a plan shape, never dropped onto the ground.
    copy.Rebuild(0, 0.0f);
    if (points)
        *points = copy.poly.points;
    outline = ToPlanPoints(copy.poly.points);
    polylines.clear();
    for (const std::vector<Vec3>& curve : copy.poly.GetCurvePolylines())
        polylines.push_back(ToPlanPoints(curve));

    // A reversed rectangle gives an empty mask; a negative size must not reach the conversion to
    // size_t.
    const int width = std::max(rect.Width(), 0), height = std::max(rect.Height(), 0);
    std::vector<uint8_t> mask(static_cast<size_t>(width) * height, 0);
    // Fewer than three points enclose nothing, so the mask stays all zero.
    if (outline.size() < 3)
        return mask;
    const PolygonEdgeTable table(outline);
    // Each cell is judged by one grid point: with rect.left 10, column 2 tests x = 12 * CellWidth.
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            mask[static_cast<size_t>(i) * width + j] =
                table.Contains({(rect.left + j) * Terrain::CellWidth, (rect.top + i) * Terrain::CellDepth}) ? 1 : 0;
    return mask;
}
