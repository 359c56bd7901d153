/*
 * Turns a shape file into a brush in two stages. The loaded points are first turned, centred and
 * scaled in world units, which gives the outline and the shape's transform; they are then mapped
 * to grid samples, filled as a polygon and blurred into the raster. The raster is assigned last,
 * so after a false return IsEmpty() is true.
 */
#include "terrain/PainterBrush.h"

#include "core/Mat4.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "terrain/HeightPainter.h"
#include "tools/PolygonMask.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

int PainterBrush::BlurPasses(float taper)
{
    // The result is truncated: a taper of 50 gives 33.69 and so 33 passes.
    return int((1.0f - std::clamp(taper, 0.0f, 99.0f) / 99.0f) * 60.0f + 4.0f);
}

bool PainterBrush::Build(const std::wstring& shapePath, const HeightPainter& painter)
{
    outline = Poly();
    raster.clear();
    width = height = 0;
    unsigned classId = 0;
    const std::filesystem::path native = NativePath(ResolvePath(shapePath));
    if (shapePath.empty() || native.empty() || !shape.LoadFromFile(native.string(), classId))
        return false;
    shape.BakeTransform();
    shape.Rebuild(5, 0.0f);
    std::vector<Vec3> points = shape.poly.points;
    if (points.size() < 3)
        return false;

    // Turned by -BrushAngle, centred on its bounds and scaled to BrushSize across.
    const float turn = -painter.BrushAngle * 0.017453292f;
    Mat4 rotation = kIdentityMatrix;
    Mat4RotateY(rotation, turn);
    Mat4TransformPoints(rotation, points.data(), int(points.size()));
    float minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    const float cx = (minX + maxX) * 0.5f, cz = (minZ + maxZ) * 0.5f;
    // The longer side becomes BrushSize: a 40 x 20 shape at size 100 is scaled by 2.5 to 100 x 50.
    // The 0.1 floor avoids a division by zero when the points coincide.
    const float s = painter.BrushSize / std::max({maxX - minX, maxZ - minZ, 0.1f});
    // The matrix gathers the same turn, shift and scale that the points receive directly, so a
    // change to one must be made to the other.
    Mat4 place = rotation;
    Mat4Translate(place, -cx, 0.0f, -cz);
    Mat4Scale(place, s, 1.0f, s);
    for (Vec3& p : points)
        p = {(p.x - cx) * s, 0.0f, (p.z - cz) * s};
    outline.points = points;
    outline.closed = true;
    shape.transform = place;

    // Into painter samples: the grid mapping without its translation keeps the painter's turn
    // and size.
    std::vector<Vec2> cells;
    cells.reserve(points.size());
    Vec3 zero{0, 0, 0};
    Mat4TransformPoints(painter.worldToGrid, &zero, 1);
    float lowX = 1e30f, lowY = 1e30f, highX = -1e30f, highY = -1e30f;
    for (const Vec3& p : points) {
        Vec3 uv = p;
        Mat4TransformPoints(painter.worldToGrid, &uv, 1);
        const Vec2 c{(uv.x - zero.x) * float(painter.nx), (uv.y - zero.y) * float(painter.nz)};
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            return false;
        lowX = std::min(lowX, c.x), lowY = std::min(lowY, c.y);
        highX = std::max(highX, c.x), highY = std::max(highY, c.y);
        cells.push_back(c);
    }
    for (Vec2& c : cells)
        c = {c.x - lowX + kMargin, c.y - lowY + kMargin};
    // An outline 100 samples wide gets 100 + 2 * 72 = 244 columns. The 1e6 cap keeps the float
    // within int range before the cast.
    width = std::clamp(int(std::min(highX - lowX + 2.0f * kMargin, 1e6f)), kMinRaster, kMaxRaster);
    height = std::clamp(int(std::min(highY - lowY + 2.0f * kMargin, 1e6f)), kMinRaster, kMaxRaster);
    PolygonMask mask(width, height);
    mask.FillPolygon(cells, 0.0f);
    mask.Blur(BlurPasses(painter.BrushTaper));
    raster = std::move(mask.cells);
    return true;
}
