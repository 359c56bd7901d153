/*
 * Places a rectangle on the ground, finds the terrain cells under it and does the arithmetic of
 * turning and transforming it. Corners from PlaceCorners give CornerBounds its box, the box gives
 * TerrainRectUnder its cells, and offsets made for those cells pass through KeepOffsets and
 * AddToTerrain. The functions hold no state between calls: corners, offsets and rectangle belong
 * to the caller.
 */
#include "terrain/GroundRect.h"

#include "core/MathConst.h"
#include "document/GroundProbes.h"
#include "settings/Settings.h"
#include "terrain/SculptorValues.h"
#include "terrain/Terrain.h"

#include <algorithm>

namespace sculptor {

void PlaceCorners(const Mat4& placement, float width, float length, Vec3 corners[4])
{
    const float w = width * 0.5f, l = length * 0.5f;
    const Vec3 local[4] = {{-w, 0, -l}, {-w, 0, l}, {w, 0, l}, {w, 0, -l}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = local[i];
        // The ground is looked up at the placed x and z, so the transform has to come first.
        Mat4TransformPoints(placement, &corners[i], 1);
        corners[i].y = GroundHeightForSplineMode(corners[i], 1);
    }
}

Box3 CornerBounds(const Vec3 corners[4], bool flatHeight)
{
    Box3 bounds = kEmptyBox3;
    for (int i = 0; i < 4; ++i) {
        const Vec3& c = corners[i];
        const float y = flatHeight ? 0.0f : c.y;
        bounds.minX = std::min(bounds.minX, c.x);
        bounds.maxX = std::max(bounds.maxX, c.x);
        bounds.minY = std::min(bounds.minY, y);
        bounds.maxY = std::max(bounds.maxY, y);
        bounds.minZ = std::min(bounds.minZ, c.z);
        bounds.maxZ = std::max(bounds.maxZ, c.z);
    }
    return bounds;
}

VertexRect TerrainRectUnder(const Box3& bounds)
{
    const Terrain* terrain = Terrain::Current;
    if (!terrain || DesignSettings().TerrainResIndex == 1 || Box3IsEmpty(bounds))
        return {0, 0, 0, 0};
    return terrain->GetCellRect({bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ});
}

bool KeepOffsets(uint32_t changeMask, std::vector<float>& offsets, VertexRect& rect)
{
    if (changeMask & 0xFFFF) {
        // Assigning a new vector lets the old storage go; the rectangle is emptied with it because
        // the two describe the same cells.
        offsets = std::vector<float>();
        rect = {0, 0, 0, 0};
    }
    return !offsets.empty();
}

void AddToTerrain(const VertexRect& rect, const std::vector<float>& offsets)
{
    if (!rect.IsEmpty() && !offsets.empty() && Terrain::Current)
        Terrain::Current->AddHeights(rect, offsets.data());
}

Vec3 ParsePosition(const std::wstring& text)
{
    float v[3] = {0, 0, 0};
    size_t start = 0;
    for (int k = 0; k < 3 && start <= text.size(); ++k) {
        const size_t comma = std::min(text.find(L',', start), text.size());
        float number;
        if (ParseNumber(text.substr(start, comma - start), number))
            v[k] = number;
        // Text without a further comma puts start past the end, which stops the loop: "1,2" gives
        // 1, 2, 0.
        start = comma + 1;
    }
    return {v[0], v[1], v[2]};
}

Vec3 TurnAbout(const Vec3& pivot, const Vec3& basePosition, float delta)
{
    Mat4 turn = kIdentityMatrix;
    Mat4Translate(turn, -pivot.x, 0.0f, -pivot.z);
    Mat4RotateY(turn, delta);
    Mat4Translate(turn, pivot.x, 0.0f, pivot.z);
    Vec3 position = basePosition;
    Mat4TransformPoints(turn, &position, 1);
    return position;
}

bool TransformPlacement(const Mat4& placement, const Mat4& matrix, Vec3& position, float& angle)
{
    Mat4 m = placement;
    Mat4Multiply(m, matrix);
    position = {m[12], m[13], m[14]};
    const bool mirrored = Mat4IsMirrored(m);
    // The heading is the image of the local z axis. An angle cannot express a reflection, so the
    // axis is reversed here and the caller must mirror its own content when told so.
    Vec3 heading{m[8], m[9], m[10]};
    if (mirrored)
        heading = -heading;
    angle = WrapAngle(HeadingAngle(heading) + kPi / 2);
    return mirrored;
}

}  // namespace sculptor
