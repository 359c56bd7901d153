/*
 * Answers height, normal and picking questions about the ground. The cell methods work in grid
 * units, where cell (c, r) runs from c to c + 1, and they treat a split cell by its polygons and
 * any other by its four corner heights. For picking, IntersectRayInRect tries the flat ground
 * plane and then the tiles in reach; IntersectTile turns the ray into grid units, walks the cells
 * under it and turns the hit back into world units. Height queries that find no ground give 0 and
 * an upright normal.
 */
#include "terrain/Terrain.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Vec2.h"
#include "terrain/CellWalk.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

// The low three bytes hold the sizes of x, y and z, and bits 24 to 26 select their signs:
// 0x0400FF00 has y = 1 and code 4, which gives (0, -1, 0).
Vec3 Terrain::UnpackNormal(uint32_t packed)
{
    // Sign of x, y, z for each sign code.
    static constexpr signed char kSigns[8][3] = {{1, 1, 1},   {-1, 1, 1},  {-1, 1, -1}, {1, 1, -1},
                                                 {1, -1, 1},  {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}};
    const signed char* sign = kSigns[(packed >> 24) & 7];
    Vec3 n{(packed & 0xFF) / 255.0f * sign[0], ((packed >> 8) & 0xFF) / 255.0f * sign[1],
           ((packed >> 16) & 0xFF) / 255.0f * sign[2]};
    // Byte steps leave the length slightly off 1.
    Vec3Normalize(n);
    return n;
}

// Reads the next column and row without a check, so (c, r) must already have passed InGridCell. fx
// and fz are the position within the cell, from 0 to 1.
Vec3 Terrain::BlendCornerNormals(int c, int r, float fx, float fz) const
{
    const int i = c + r * vertexCountX;
    const Vec3 n00 = UnpackNormal(normals[i]), n10 = UnpackNormal(normals[i + 1]);
    const Vec3 n01 = UnpackNormal(normals[i + vertexCountX]);
    const Vec3 n11 = UnpackNormal(normals[i + vertexCountX + 1]);
    const Vec3 low = n00 + (n10 - n00) * fx;
    const Vec3 high = n01 + (n11 - n01) * fx;
    Vec3 n = low + (high - low) * fz;
    // A blend of unit vectors that differ is shorter than 1.
    Vec3Normalize(n);
    return n;
}

// For an unsplit cell, corner heights 0, 2 (next column), 4 (next row) and 6 give 3 in the middle:
// 1 along the near row, 5 along the far one, then halfway. The point is not clamped to the cell,
// so one outside it is extrapolated.
float Terrain::GetHeightInCell(int c, int r, float x, float z, Vec3* normal) const
{
    if (!InGridCell(c, r)) {
        if (normal)
            *normal = {0, 1, 0};
        return 0.0f;
    }
    const int i = c + r * vertexCountX;
    if (cellPolygons[i])
        return GetSubPolygonHeight(c, r, x, z, normal);
    // Bilinear, not the two triangles the ray tests use: objects on the ground sit smoothly.
    const float fx = x - c, fz = z - r;
    const float h00 = heights[i], h10 = heights[i + 1];
    const float h01 = heights[i + vertexCountX], h11 = heights[i + vertexCountX + 1];
    const float low = h00 + (h10 - h00) * fx;
    const float high = h01 + (h11 - h01) * fx;
    if (normal)
        *normal = BlendCornerNormals(c, r, fx, fz);
    return low + (high - low) * fz;
}

// Drops a vertical ray through (x, z) and meets the cell's actual triangles or polygons. On a miss
// height is left as it was, so callers set their own fallback.
bool Terrain::ProbeCell(int c, int r, float x, float z, float& height, Vec3* normal) const
{
    const Vec3 origin{x, kProbeTop, z};
    // The small margin gives the box around a vertical ray some width, so a hit that is slightly
    // off through rounding still lies inside.
    const Box3 box{x - 0.01f, -kProbeTop - 0.01f, z - 0.01f, x + 0.01f, kProbeTop + 0.01f, z + 0.01f};
    Vec3 hit;
    if (!IntersectCell(c, r, origin, {0, -1, 0}, kProbeLength, box, hit, normal))
        return false;
    height = hit.y;
    return true;
}

float Terrain::GetSubPolygonHeight(int c, int r, float x, float z, Vec3* normal) const
{
    float h = 0.0f;
    if (!ProbeCell(c, r, x, z, h, normal)) {
        if (normal)
            *normal = {0, 1, 0};
        return 0.0f;
    }
    return h;
}

// Blends the corner normals even for a split cell, whereas GetHeightInCell then returns the normal
// of the polygon it hit.
Vec3 Terrain::GetNormalInCell(int c, int r, float x, float z) const
{
    if (!InGridCell(c, r))
        return {0, 1, 0};
    return BlendCornerNormals(c, r, x - c, z - r);
}

// Gives the height of the coarser mesh that the tile's maxLevel selects, by probing the triangles
// of that level's index list. BuildIndexSets must have run, as it sets m_indexLists.
float Terrain::GetRenderedHeightInCell(int c, int r, float x, float z, Vec3* normal) const
{
    const TerrainTile* tile = InGridCell(c, r) ? GetTile(c / kTileCells, r / kTileCells) : nullptr;
    if (!tile) {
        if (normal)
            *normal = {0, 1, 0};
        return 0.0f;
    }
    // Level 0 has the full grid, and this check also keeps the level within the five lists.
    if (tile->maxLevel <= 0 || tile->maxLevel > 4)
        return GetHeightInCell(c, r, x, z, normal);
    const Vec3 origin{x, kProbeTop, z};
    const Vec3 down{0, -1, 0};
    const Box3 box{x - 0.01f, -kProbeTop - 0.01f, z - 0.01f, x + 0.01f, kProbeTop + 0.01f, z + 0.01f};
    const int bx = kTileCells * (c / kTileCells), bz = kTileCells * (r / kTileCells);
    const std::vector<int32_t>& list = m_indexLists[tile->maxLevel];
    auto vertex = [&](int32_t index) {
        // List entries number the 65 by 65 vertices of a tile row by row: 133 is column 3, row 2
        // from the tile's first vertex.
        const int col = bx + index % 65, row = bz + index / 65;
        return Vec3{static_cast<float>(col), heights[col + row * vertexCountX], static_cast<float>(row)};
    };
    auto vertexIndex = [&](int32_t index) { return bx + index % 65 + (bz + index / 65) * vertexCountX; };
    for (size_t k = 0; k + 2 < list.size(); k += 3) {
        Vec3 hit;
        Vec2 uv;
        // The lists wind clockwise from above, so their triangles face the downward probe.
        const int i1 = 1, i2 = 2;
        const bool found = RayIntersectTriangleBounded(origin, down, kProbeLength, &box, vertex(list[k]),
                                                       vertex(list[k + 1]), vertex(list[k + 2]), &hit, &uv, 0.01f);
        if (!found)
            continue;
        if (normal) {
            const Vec3 n0 = UnpackNormal(normals[vertexIndex(list[k])]);
            const Vec3 n1 = UnpackNormal(normals[vertexIndex(list[k + i1])]);
            const Vec3 n2 = UnpackNormal(normals[vertexIndex(list[k + i2])]);
            // uv.x is the share of the second corner and uv.y that of the third; the first gets
            // the rest.
            Vec3 n = n0 + (n1 - n0) * uv.x + (n2 - n0) * uv.y;
            Vec3Normalize(n);
            *normal = n;
        }
        return hit.y;
    }
    if (normal)
        *normal = {0, 1, 0};
    return 0.0f;
}

// Left and top are inclusive, right and bottom exclusive. The margins bring in the neighbour when
// the range touches a shared border: with 64 cells to a tile, left = 64 gives 63 / 64 = 0, and
// right = 64 gives 129 / 64 = 2, so tiles 0 and 1 are both visited.
VertexRect Terrain::GetTileRange(const VertexRect& v) const
{
    if (v.IsEmpty())
        return {0, 0, 0, 0};
    VertexRect t;
    t.left = std::min(std::max((v.left - 1) / kTileCells, 0), tileCountX - 1);
    t.top = std::min(std::max((v.top - 1) / kTileCells, 0), tileCountZ - 1);
    t.right = std::min(std::max((v.right + 65) / kTileCells, 0), tileCountX);
    t.bottom = std::min(std::max((v.bottom + 65) / kTileCells, 0), tileCountZ);
    return t;
}

// The ray, its length and the box are all in grid units, and dir must have length 1. A cell off
// the grid is simply a miss, so walks may step outside.
bool Terrain::IntersectCell(int c, int r, const Vec3& origin, const Vec3& dir, float length,
                            const Box3& box, Vec3& hit, Vec3* normal) const
{
    if (!InGridCell(c, r))
        return false;
    const int i = c + r * vertexCountX;
    if (const CellPolygons* cell = cellPolygons[i].get()) {
        // The first polygon hit in list order answers, not the nearest; surface polygons come
        // before cliffs.
        for (const std::vector<Vec3>& poly : cell->polygons) {
            if (poly.size() < 3 ||
                !RayIntersectTriangleFan(origin, dir, length, &box, poly.data(), static_cast<int>(poly.size()),
                                         &hit, 1e-5f))
                continue;
            if (normal) {
                if (poly.empty())
                    *normal = {0, 1, 0};
                else
                    PolygonNormal(*normal, poly.data(), static_cast<int>(poly.size()));
            }
            return true;
        }
        return false;
    }
    auto corner = [&](int dc, int dr) {
        return Vec3{static_cast<float>(c + dc), heights[i + dc + dr * vertexCountX], static_cast<float>(r + dr)};
    };
    const Vec3 p00 = corner(0, 0), p10 = corner(1, 0), p01 = corner(0, 1), p11 = corner(1, 1);
    Vec2 uv;
    // Triangle A (00, 01, 11), then B (00, 11, 10): the diagonal runs from (c, r) to (c+1, r+1).
    if (RayIntersectTriangleBounded(origin, dir, length, &box, p00, p01, p11, &hit, &uv, 0.01f)) {
        if (normal) {
            const Vec3 n00 = UnpackNormal(normals[i]);
            const Vec3 n01 = UnpackNormal(normals[i + vertexCountX]);
            const Vec3 n11 = UnpackNormal(normals[i + vertexCountX + 1]);
            *normal = n00 + (n01 - n00) * uv.x + (n11 - n00) * uv.y;
        }
        return true;
    }
    if (RayIntersectTriangleBounded(origin, dir, length, &box, p00, p11, p10, &hit, &uv, 0.01f)) {
        if (normal) {
            const Vec3 n00 = UnpackNormal(normals[i]);
            const Vec3 n11 = UnpackNormal(normals[i + vertexCountX + 1]);
            // Triangle B lists its corners as 00, 11, 10, so here uv.x belongs to 11 and uv.y to
            // 10.
            const Vec3 n10 = UnpackNormal(normals[i + 1]);
            *normal = n00 + (n11 - n00) * uv.x + (n10 - n00) * uv.y;
        }
        return true;
    }
    return false;
}
// Records at most one hit, from the first cell along the ray that has one.
void Terrain::IntersectTile(PickQuery& q, int tc, int tr)
{
    if (!GetTile(tc, tr))
        return;
    const Vec3 a{q.Start.x * CellsPerUnitX, q.Start.y, q.Start.z * CellsPerUnitZ};
    const Vec3 b{q.End.x * CellsPerUnitX, q.End.y, q.End.z * CellsPerUnitZ};
    const Vec3 full = b - a;
    Vec3 dir = full;
    const float length = Vec3Normalize(dir);
    // Written as a negated test so that a length that is not a number is turned away too.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    Box3 box = {a.x, a.y, a.z, a.x, a.y, a.z};
    Box3Extend(box, b);
    box = {box.minX - 0.01f, box.minY - 0.01f, box.minZ - 0.01f,
           box.maxX + 0.01f, box.maxY + 0.01f, box.maxZ + 0.01f};
    Vec3 hit, normal{0, 0, 0};
    Vec3* wantNormal = (q.Flags & 0x2) ? &normal : nullptr;
    auto record = [&] {
        // The distance is measured again in world units, because length is in grid units.
        const Vec3 world{hit.x * CellWidth, hit.y, hit.z * CellDepth};
        PickQuery::RecordHit(q, this, world, normal, ::Length(world - q.Start), -1, 0);
    };

    // A short ray inside one interior cell needs no clipping and no walk. A coordinate off the
    // grid (far, negative or not a number) is no cell: never an integer conversion of it.
    auto cellOf = [](float v) { return v >= 0.0f && v < 1e9f ? static_cast<int>(v) : -1; };
    const int sc = cellOf(a.x), sr = cellOf(a.z);
    // The outermost cells of the tile are left out; rays there go through the walk, which also
    // looks at the neighbouring cells.
    if (sc == cellOf(b.x) && sr == cellOf(b.z) && sc >= kTileCells * tc + 1 &&
        sc <= kTileCells * tc + 62 && sr >= kTileCells * tr + 1 && sr <= kTileCells * tr + 62) {
        if (IntersectCell(sc, sr, a, dir, length, box, hit, wantNormal))
            record();
        return;
    }

    // Clip the segment to the tile widened by one cell: only its cells can answer.
    const float lo[2] = {static_cast<float>(kTileCells * tc - 1), static_cast<float>(kTileCells * tr - 1)};
    const float hi[2] = {lo[0] + kTileCells + 2, lo[1] + kTileCells + 2};
    // t0 and t1 bound the part of the ray inside the widened tile. With borders -1 and 65, a ray
    // from x = -11 to 89 keeps 0.1 to 0.76.
    float t0 = 0.0f, t1 = 1.0f;
    const float p0[2] = {a.x, a.z}, d[2] = {full.x, full.z};
    for (int k = 0; k < 2; ++k) {
        // A ray that does not move along this axis is inside the borders for its whole length or
        // not at all, and cannot be divided by.
        if (std::fabs(d[k]) < 1e-12f) {
            if (p0[k] < lo[k] || p0[k] > hi[k])
                return;
            continue;
        }
        float ta = (lo[k] - p0[k]) / d[k], tb = (hi[k] - p0[k]) / d[k];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1)
            return;
    }
    const Vec3 ca = a + full * t0, cb = a + full * t1;
    // The clipped ends lie in the widened tile; the rounding of a ray from far away does not
    // take them out of it (nor a cell number past what an integer holds).
    auto within = [](float v, float low, float high) { return v >= low ? (v <= high ? v : high) : low; };
    CellWalk walk(within(ca.x, lo[0], hi[0]), within(ca.z, lo[1], hi[1]), within(cb.x, lo[0], hi[0]),
                  within(cb.z, lo[1], hi[1]));
    for (int step = 0; step < walk.steps; ++step) {
        // The clipped ends only choose the cells; the test uses the whole ray, so clipping does
        // not shift the hit.
        if (IntersectCell(walk.column, walk.row, a, dir, length, box, hit, wantNormal)) {
            record();
            return;
        }
        if (walk.AtEnd())
            return;
        walk.Advance();
    }
}

// Hits the level plane y = 0: from y = 10 to y = -30, d is -40 and t = 0.25. A level ray or one
// that ends before the plane records nothing.
void Terrain::IntersectGroundPlane(PickQuery& q)
{
    const float d = q.End.y - q.Start.y;
    if (d == 0.0f)
        return;
    const float t = -q.Start.y / d;
    if (t < 0.0f || t > 1.0f)
        return;
    const Vec3 hit = q.Start + (q.End - q.Start) * t;
    if (DesignSettings().TerrainResIndex != 1 && hit.x >= bounds.minX && hit.x <= bounds.maxX &&
        hit.z >= bounds.minZ && hit.z <= bounds.maxZ)
        return;  // the tiles answer there
    PickQuery::RecordHit(q, this, hit, {0, 1, 0}, ::Length(hit - q.Start), -1, 0);
}

// rect is in world units. When TerrainResIndex is 1 the plane is the only ground. Tiles overlap by
// a cell in IntersectTile, so two neighbours may both report a hit near their border.
void Terrain::IntersectRayInRect(PickQuery& q, const Rect2& rect)
{
    const VertexRect tileRange = GetTileRange(GetCellRect(rect));
    IntersectGroundPlane(q);
    if (DesignSettings().TerrainResIndex == 1)
        return;
    for (int j = tileRange.top; j < tileRange.bottom; ++j)
        for (int i = tileRange.left; i < tileRange.right; ++i)
            IntersectTile(q, i, j);
}
