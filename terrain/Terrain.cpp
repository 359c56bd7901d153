#include "terrain/Terrain.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/WaitCursor.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "core/TextConv.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

float Terrain::CellWidth = 1.0f;
float Terrain::CellDepth = 1.0f;
float Terrain::CellsPerUnitX = 1.0f;
float Terrain::CellsPerUnitZ = 1.0f;
float Terrain::TileWidth = 64.0f;
float Terrain::TileDepth = 64.0f;
Plane Terrain::GridPlanes[4] = {};

namespace {

// The packed form of the normal (0, 1, 0): |y| * 255 in bits 8-15, no signs.
constexpr uint32_t kPackedUpNormal = 0x0000FF00u;

// Unprintable page margin used when no printer tells its own (inches).
constexpr float kDefaultPageMargin = 0.2f;

float CellSizeForResolution(int resIndex, float width, float length)
{
    switch (resIndex) {
    case 0: {
        const float area = 0.9f * width * length;
        if (area >= 1.44e8f)
            return 12.0f;
        return area >= 3.6e7f ? 8.0f : 6.0f;
    }
    case 1: return 12.0f;
    case 2: return 8.0f;
    case 3: return 6.0f;
    case 4: return 4.0f;
    default: return 6.0f;
    }
}

// The nearest multiple of 64 cells (ties upward), at least 64.
int CellCount(float side, float cellSize)
{
    const int cells = (static_cast<int>(side / cellSize) + 32) / 64 * 64;
    return std::max(cells, 64);
}

int RoundHalfAway(float v) { return static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f); }

}  // namespace

Terrain::Terrain(const ObjectHandle& handle) : Object(handle) {}

Terrain::~Terrain() { ReleaseGrid(); }

void Terrain::ReleaseGrid()
{
    m_heights = {};
    m_normals = {};
    m_tiles = {};
    m_contourSurface.reset();
}

void Terrain::SetLotSize(float width, float length)
{
    ReleaseGrid();
    const SettingsValues& settings = DesignSettings();
    const float s = CellSizeForResolution(settings.TerrainResIndex, width, length);
    const int cellsX = CellCount(width, s);
    const int cellsZ = CellCount(length, s);
    CellWidth = width / cellsX;
    CellDepth = length / cellsZ;
    CellsPerUnitX = 1.0f / CellWidth;
    CellsPerUnitZ = 1.0f / CellDepth;
    m_vertexCountX = cellsX + 1;
    m_vertexCountZ = cellsZ + 1;
    m_vertexCount = m_vertexCountX * m_vertexCountZ;
    m_gridRect = {0, 0, m_vertexCountX, m_vertexCountZ};
    m_extent = {cellsX * CellWidth, 7200.0f, cellsZ * CellDepth};
    m_bounds = {0, 0, 0, m_extent.x, 0, m_extent.z};
    m_tileCountX = std::max(cellsX / kTileCells, 1);
    m_tileCountZ = std::max(cellsZ / kTileCells, 1);
    TileWidth = kTileCells * CellWidth;
    TileDepth = kTileCells * CellDepth;

    GridPlanes[0] = {{0, 0, -1}, static_cast<float>(cellsZ)};
    GridPlanes[1] = {{0, 0, 1}, 0};
    GridPlanes[2] = {{1, 0, 0}, 0};
    GridPlanes[3] = {{-1, 0, 0}, static_cast<float>(cellsX)};

    m_heights.assign(m_vertexCount, 0.0f);
    m_normals.assign(m_vertexCount, kPackedUpNormal);
    m_tiles.assign(static_cast<size_t>(m_tileCountX) * m_tileCountZ, TerrainTile{});

    // No printer here tells its unprintable margins: the default margins apply.
    const float k = settings.PrintScaleWorld / settings.PrintScalePaper;
    const float m = kDefaultPageMargin * k;
    m_printableArea = {m, m, settings.DrawingSize[0] * k - m, settings.DrawingSize[1] * k - m};

    m_contourSurface = std::make_unique<ContourSurface>();
    m_contourSurface->rect = m_gridRect;
    m_contourSurface->heights.assign(m_vertexCount, 0.0f);
    m_contourSurface->dirty = true;

    ++m_revision;
}

void Terrain::UpdateBounds()
{
    float lowest = kNone, highest = -kNone;
    for (float h : m_heights) {
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    m_bounds = {0, lowest, 0, m_extent.x, highest, m_extent.z};
    // Each tile's box covers its 65 x 65 vertices, border vertices shared with its neighbours.
    for (int j = 0; j < m_tileCountZ; ++j) {
        for (int i = 0; i < m_tileCountX; ++i) {
            TerrainTile& tile = m_tiles[i + j * m_tileCountX];
            float lo = kNone, hi = -kNone;
            const int c1 = std::min((i + 1) * kTileCells + 1, m_vertexCountX);
            const int r1 = std::min((j + 1) * kTileCells + 1, m_vertexCountZ);
            for (int r = j * kTileCells; r < r1; ++r) {
                const float* row = &m_heights[r * m_vertexCountX];
                for (int c = i * kTileCells; c < c1; ++c) {
                    lo = std::min(lo, row[c]);
                    hi = std::max(hi, row[c]);
                }
            }
            tile.origin.x = i * TileWidth;
            tile.origin.z = j * TileDepth;
            tile.bounds = {i * TileWidth, lo, j * TileDepth, (i + 1) * TileWidth, hi, (j + 1) * TileDepth};
        }
    }
}

VertexRect Terrain::GetCellRect(const Rect2& world) const
{
    VertexRect r;
    r.left = static_cast<int>(world.minX * CellsPerUnitX);
    r.top = static_cast<int>(world.minY * CellsPerUnitZ);
    r.right = static_cast<int>(world.maxX * CellsPerUnitX) + 1;
    r.bottom = static_cast<int>(world.maxY * CellsPerUnitZ) + 1;
    r.left = std::clamp(r.left, 0, m_vertexCountX);
    r.right = std::clamp(r.right, 0, m_vertexCountX);
    r.top = std::clamp(r.top, 0, m_vertexCountZ);
    r.bottom = std::clamp(r.bottom, 0, m_vertexCountZ);
    if (r.right - r.left < 1 || r.bottom - r.top < 1) {
        r.right = r.left;
        r.bottom = r.top;
    }
    return r;
}

float Terrain::GetGridHeightAt(const Vec3& point) const
{
    const int c = RoundHalfAway(point.x * CellsPerUnitX);
    const int r = RoundHalfAway(point.z * CellsPerUnitZ);
    if (c < 1 || r < 1 || c >= m_vertexCountX - 1 || r >= m_vertexCountZ - 1)
        return 0.0f;
    return m_heights[c + r * m_vertexCountX];
}

TerrainTile* Terrain::GetTile(int i, int j)
{
    if (i < 0 || j < 0 || i >= m_tileCountX || j >= m_tileCountZ)
        return nullptr;
    return &m_tiles[i + j * m_tileCountX];
}

const TerrainTile* Terrain::GetTile(int i, int j) const
{
    return const_cast<Terrain*>(this)->GetTile(i, j);
}

void Terrain::Save(PersistStream& stream)
{
    Object::Save(stream);
    // Through the path form, so that a texture from the custom-data folder travels with the design.
    stream.WritePath(L"Texture", Utf8ToWide(m_texturePath));
}

void Terrain::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring texture;
    stream.ReadPath(L"Texture", texture, Utf8ToWide(kDefaultTexture));
    m_texturePath = WideToUtf8(texture);
    float width, length;
    ComputeLotSize(DesignSettings(), width, length);
    SetLotSize(width, length);
}

void Terrain::Update(const ObjectList& /*objects*/, Rect2& /*dirtyArea*/,
                     std::unique_ptr<WaitCursor>& /*waitCursor*/)
{
    if (m_changeMask == 0)
        return;
    UpdateBounds();
    ClearChangeMask();
    ++m_revision;
}

bool Terrain::IntersectCell(int c, int r, const Vec3& origin, const Vec3& dir, float length,
                            const Box3& box, Vec3& hit, Vec3* normal) const
{
    if (c < 0 || r < 0 || c >= m_vertexCountX - 1 || r >= m_vertexCountZ - 1)
        return false;
    auto corner = [&](int dc, int dr) {
        return Vec3{static_cast<float>(c + dc), m_heights[(c + dc) + (r + dr) * m_vertexCountX],
                    static_cast<float>(r + dr)};
    };
    const Vec3 v00 = corner(0, 0), v10 = corner(1, 0), v01 = corner(0, 1), v11 = corner(1, 1);
    // Triangle A (00, 01, 11), then B (00, 11, 10); both face up.
    const bool hitA = RayIntersectTriangleBounded(origin, dir, length, &box, v00, v01, v11, &hit,
                                                  nullptr, 0.01f);
    if (!hitA && !RayIntersectTriangleBounded(origin, dir, length, &box, v00, v11, v10, &hit,
                                              nullptr, 0.01f))
        return false;
    if (normal)
        *normal = {0, 1, 0};  // the normals arrive with the incremental terrain update
    return true;
}

void Terrain::IntersectTile(PickQuery& q, int tc, int tr)
{
    if (!GetTile(tc, tr))
        return;
    Vec3 a{q.Start.x * CellsPerUnitX, q.Start.y, q.Start.z * CellsPerUnitZ};
    Vec3 b{q.End.x * CellsPerUnitX, q.End.y, q.End.z * CellsPerUnitZ};
    // Clip the segment to the tile widened by one cell: only its cells can answer.
    const float lo[2] = {static_cast<float>(kTileCells * tc - 1), static_cast<float>(kTileCells * tr - 1)};
    const float hi[2] = {lo[0] + kTileCells + 2, lo[1] + kTileCells + 2};
    float t0 = 0.0f, t1 = 1.0f;
    const float p0[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z};
    for (int k = 0; k < 2; ++k) {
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
    const Vec3 full = b - a;
    Vec3 dir = full;
    const float length = Vec3Normalize(dir);
    if (length <= 0.0f)
        return;
    Box3 box = {a.x, a.y, a.z, a.x, a.y, a.z};
    Box3Extend(box, b);
    box = {box.minX - 0.01f, box.minY - 0.01f, box.minZ - 0.01f,
           box.maxX + 0.01f, box.maxY + 0.01f, box.maxZ + 0.01f};
    const Vec3 ca = a + full * t0, cb = a + full * t1;
    int i = static_cast<int>(ca.x), j = static_cast<int>(ca.z);
    const int ie = static_cast<int>(cb.x), je = static_cast<int>(cb.z);
    const int si = (ie > i) - (ie < i), sj = (je > j) - (je < j);
    const float dx = cb.x - ca.x, dz = cb.z - ca.z;
    float tMaxX = si != 0 ? ((si > 0 ? i + 1 : i) - ca.x) / dx : kNone;
    float tMaxZ = sj != 0 ? ((sj > 0 ? j + 1 : j) - ca.z) / dz : kNone;
    const float tDeltaX = si != 0 ? 1.0f / std::fabs(dx) : kNone;
    const float tDeltaZ = sj != 0 ? 1.0f / std::fabs(dz) : kNone;
    const int steps = std::abs(ie - i) + std::abs(je - j) + 2;
    Vec3 hit, normal{0, 0, 0};
    Vec3* wantNormal = (q.Flags & 0x2) ? &normal : nullptr;
    for (int step = 0; step < steps; ++step) {
        if (IntersectCell(i, j, a, dir, length, box, hit, wantNormal)) {
            const Vec3 world{hit.x * CellWidth, hit.y, hit.z * CellDepth};
            PickQuery::RecordHit(q, this, world, normal, ::Length(world - q.Start), -1, 0);
            return;
        }
        if (i == ie && j == je)
            return;
        if (tMaxX <= tMaxZ) {
            i += si;
            tMaxX += tDeltaX;
        } else {
            j += sj;
            tMaxZ += tDeltaZ;
        }
    }
}

void Terrain::IntersectGroundPlane(PickQuery& q)
{
    const float d = q.End.y - q.Start.y;
    if (d == 0.0f)
        return;
    const float t = -q.Start.y / d;
    if (t < 0.0f || t > 1.0f)
        return;
    const Vec3 hit = q.Start + (q.End - q.Start) * t;
    if (DesignSettings().TerrainResIndex != 1 && hit.x >= m_bounds.minX && hit.x <= m_bounds.maxX &&
        hit.z >= m_bounds.minZ && hit.z <= m_bounds.maxZ)
        return;  // the tiles answer there
    PickQuery::RecordHit(q, this, hit, {0, 1, 0}, ::Length(hit - q.Start), -1, 0);
}
