/*
 * Sizes the ground's height grid to the lot, keeps its vertical bounds and answers lookups by
 * position, cell or tile. SetLotSize picks a cell size, rewrites the shared grid constants and
 * leaves the ground flat and unsplit; the bounds passes and lookups then rely on those constants
 * and counts. World positions become columns and rows through CellsPerUnitX and CellsPerUnitZ, and
 * a vertex lies at column + row * vertexCountX in the heights, normals and cell polygons alike.
 * Loading restores the picture first and then builds a fresh grid from the design settings.
 */
#include "terrain/Terrain.h"

#include "terrain/ContourSurface.h"

#include "core/Edition.h"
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

// The starting values agree with each other: cells of 1 unit make tiles of 64. SetLotSize has to
// rewrite sizes and reciprocals together, since lookups multiply by the reciprocals.
float Terrain::CellWidth = 1.0f;
float Terrain::CellDepth = 1.0f;
Terrain* Terrain::Current = nullptr;
float Terrain::CellsPerUnitX = 1.0f;
float Terrain::CellsPerUnitZ = 1.0f;
float Terrain::TileWidth = 64.0f;
float Terrain::TileDepth = 64.0f;
Plane Terrain::GridPlanes[4] = {};

namespace {


// Unprintable page margin used when no printer tells its own (inches).
constexpr float kDefaultPageMargin = 0.2f;

// Index 0 chooses by 90% of the lot's area, coarser for larger lots: 10000 x 10000 gives 9e7 and
// so 8, 5000 x 5000 gives 2.25e7 and so 6. An unknown index falls back to 6.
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
    // A side of 1000 with cells of 6 gives 166 cells; adding 32 makes 198, which divides down to 3
    // blocks, so 192 cells.
    const int cells = (static_cast<int>(side / cellSize) + 32) / 64 * 64;
    return std::max(cells, 64);
}

// The cast drops the fraction toward zero, so the half is added away from zero: 2.5 becomes 3 and
// -2.5 becomes -3.
int RoundHalfAway(float v) { return static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f); }

}  // namespace

Terrain::Terrain(const ObjectHandle& handle) : Object(handle)
{
    ReplacePicture(Utf8ToWide(kDefaultTexture));
}

Terrain::~Terrain()
{
    // A later terrain may have taken over Current, and its pointer must survive this one's end.
    if (Current == this)
        Current = nullptr;
    ReleaseGrid();
}

// Frees the storage but leaves the vertex and tile counts as they were, so the arrays must not be
// indexed again until SetLotSize has refilled them.
void Terrain::ReleaseGrid()
{
    ReleaseGpuGeometry();
    // Assigning a fresh vector frees the storage; clearing would keep it.
    heights = std::vector<float>();
    normals = std::vector<uint32_t>();
    tiles = std::vector<TerrainTile>();
    contourSurface.reset();
    cellPolygons = std::vector<std::unique_ptr<CellPolygons>>();
    m_cellsSplit = false;
    m_skirt = std::vector<Vec3>();
    m_outerGround = std::vector<Vec2>();
}

void Terrain::SetLotSize(float width, float length)
{
    const SettingsValues& settings = DesignSettings();
    const float s = CellSizeForResolution(settings.TerrainResIndex, width, length);
    const int cellsX = CellCount(width, s);
    const int cellsZ = CellCount(length, s);
    // A grid of the same size is refilled in the storage it has (an opened design's lot replaces
    // the new design's one of the same size); another size frees the old storage first.
    if ((cellsX + 1) * (cellsZ + 1) == vertexCount) {
        // Only the totals are compared, so 64 x 128 and 128 x 64 cells (8385 vertices each) also
        // share storage. That works because the counts are rewritten and the contents refilled
        // below.
        ReleaseGpuGeometry();
        contourSurface.reset();
        m_skirt.clear();
        m_outerGround.clear();
    } else {
        ReleaseGrid();
    }
    // The cell count was rounded, so the cell size is derived again to fill the lot exactly: 1000
    // over 192 cells gives about 5.21, not 6. Width and depth may therefore differ.
    CellWidth = width / cellsX;
    CellDepth = length / cellsZ;
    Current = this;
    CellsPerUnitX = 1.0f / CellWidth;
    CellsPerUnitZ = 1.0f / CellDepth;
    vertexCountX = cellsX + 1;
    vertexCountZ = cellsZ + 1;
    vertexCount = vertexCountX * vertexCountZ;
    gridRect = {0, 0, vertexCountX, vertexCountZ};
    extent = {cellsX * CellWidth, 7200.0f, cellsZ * CellDepth};
    bounds = {0, 0, 0, extent.x, 0, extent.z};
    tileCountX = std::max(cellsX / kTileCells, 1);
    tileCountZ = std::max(cellsZ / kTileCells, 1);
    TileWidth = kTileCells * CellWidth;
    TileDepth = kTileCells * CellDepth;

    BuildIndexSets();

    // The normals point inward and the distances count cells, not world units: with 128 rows, z =
    // 100 gives 28 on the first plane and z = 130 gives -2, outside.
    GridPlanes[0] = {{0, 0, -1}, static_cast<float>(cellsZ)};
    GridPlanes[1] = {{0, 0, 1}, 0};
    GridPlanes[2] = {{1, 0, 0}, 0};
    GridPlanes[3] = {{-1, 0, 0}, static_cast<float>(cellsX)};

    heights.assign(vertexCount, 0.0f);
    normals.assign(vertexCount, kPackedUp);
    tiles = std::vector<TerrainTile>(static_cast<size_t>(tileCountX) * tileCountZ);
    // Resizing alone would keep the polygons of cells split on the previous lot; clearing first
    // leaves every entry null, which m_cellsSplit = false depends on.
    cellPolygons.clear();
    cellPolygons.resize(vertexCount);
    m_cellsSplit = false;

    // No printer here tells its unprintable margins: the default margins apply.
    float k = settings.PrintScaleWorld / settings.PrintScalePaper;
    // A zero paper scale makes the quotient infinite or NaN, which would spoil the whole
    // rectangle.
    if (!std::isfinite(k) || k <= 0.0f)
        k = SettingsValues().PrintScaleWorld / SettingsValues().PrintScalePaper;  // as the lot size does
    // The margin is scaled like the sheet: at k = 96 it is 19.2, and a sheet 36 wide prints from
    // 19.2 to 3436.8.
    const float m = kDefaultPageMargin * k;
    printableArea = {m, m, settings.DrawingSize[0] * k - m, settings.DrawingSize[1] * k - m};

    // The photo program has no contour lines: without the grid no contour step ever runs.
    if (TheEdition().contourGrid) {
        contourSurface = std::make_unique<ContourSurface>();
        contourSurface->rect = gridRect;
        contourSurface->heights.assign(vertexCount, 0.0f);
        contourSurface->dirty = true;
    } else {
        contourSurface.reset();
    }

    MarkChanged(1);
    ++revision;
}

void Terrain::UpdateBounds() { UpdateBounds(gridRect); }

void Terrain::UpdateBounds(const VertexRect& rect)
{
    // Per tile first, over its 65 x 65 vertices (borders shared with the neighbours), so that
    // a local change rescans only its tiles; the lot's range is the union of the tiles'.
    const VertexRect tileRange = GetTileRange(rect);
    for (int j = tileRange.top; j < tileRange.bottom; ++j) {
        for (int i = tileRange.left; i < tileRange.right; ++i) {
            TerrainTile& tile = tiles[i + j * tileCountX];
            // The range starts inverted so that the first height read replaces both ends.
            float lo = kNone, hi = -kNone;
            // The extra 1 takes in the shared border: tile 0 reads columns 0 to 64 and tile 1
            // starts again at 64.
            const int c1 = std::min((i + 1) * kTileCells + 1, vertexCountX);
            const int r1 = std::min((j + 1) * kTileCells + 1, vertexCountZ);
            for (int r = j * kTileCells; r < r1; ++r) {
                if (!m_cellsSplit) {
                    // As std::min and std::max compare, on values: the bounds stay in registers.
                    const float* row = heights.data() + static_cast<size_t>(r) * vertexCountX;
                    for (int c = i * kTileCells; c < c1; ++c) {
                        const float h = row[c];
                        if (h < lo)
                            lo = h;
                        if (hi < h)
                            hi = h;
                    }
                    continue;
                }
                for (int c = i * kTileCells; c < c1; ++c) {
                    const int v = c + r * vertexCountX;
                    // A split cell's polygons stand for its corner: cliffs reach past it.
                    if (const CellPolygons* cell = cellPolygons[v].get()) {
                        for (const std::vector<Vec3>& poly : cell->polygons) {
                            for (const Vec3& p : poly) {
                                lo = std::min(lo, p.y);
                                hi = std::max(hi, p.y);
                            }
                        }
                        continue;
                    }
                    lo = std::min(lo, heights[v]);
                    hi = std::max(hi, heights[v]);
                }
            }
            tile.heightLow = lo;
            tile.heightHigh = hi;
            tile.origin.x = i * TileWidth;
            tile.origin.z = j * TileDepth;
            tile.bounds = {i * TileWidth, lo, j * TileDepth, (i + 1) * TileWidth, hi, (j + 1) * TileDepth};
        }
    }
    // Tiles outside the rectangle contribute the range they already hold, so a local pass relies
    // on earlier ones having covered them.
    float lowest = kNone, highest = -kNone;
    for (const TerrainTile& tile : tiles) {
        lowest = std::min(lowest, tile.heightLow);
        highest = std::max(highest, tile.heightHigh);
    }
    bounds = {0, lowest, 0, extent.x, highest, extent.z};
}

VertexRect Terrain::GetCellRect(const Rect2& world) const
{
    VertexRect r;
    // The far ends are exclusive, hence the added 1: with cells of 6, x from 13 to 25 gives left 2
    // and right 5, columns 2 to 4. The rectangle's Y is the ground's z.
    r.left = static_cast<int>(world.minX * CellsPerUnitX);
    r.top = static_cast<int>(world.minY * CellsPerUnitZ);
    r.right = static_cast<int>(world.maxX * CellsPerUnitX) + 1;
    r.bottom = static_cast<int>(world.maxY * CellsPerUnitZ) + 1;
    r.left = std::clamp(r.left, 0, vertexCountX);
    r.right = std::clamp(r.right, 0, vertexCountX);
    r.top = std::clamp(r.top, 0, vertexCountZ);
    r.bottom = std::clamp(r.bottom, 0, vertexCountZ);
    // Being empty along one axis empties the other too, so callers can test either.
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
    if (c < 1 || r < 1 || c >= vertexCountX - 1 || r >= vertexCountZ - 1)
        return 0.0f;
    return heights[c + r * vertexCountX];
}

const CellPolygons* Terrain::GetCellPolygons(int c, int r) const
{
    // Null means either no such cell or one that was never split; the last column and row hold
    // vertices but start no cell.
    return InGridCell(c, r) ? cellPolygons[c + r * vertexCountX].get() : nullptr;
}

CellPolygons* Terrain::GetCellPolygons(int c, int r)
{
    return InGridCell(c, r) ? cellPolygons[c + r * vertexCountX].get() : nullptr;
}

TerrainTile* Terrain::GetTile(int i, int j)
{
    if (i < 0 || j < 0 || i >= tileCountX || j >= tileCountZ)
        return nullptr;
    return &tiles[i + j * tileCountX];
}

const TerrainTile* Terrain::GetTile(int i, int j) const
{
    // The cast is harmless because the other overload only reads members, and the return type
    // makes the tile const again.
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
    LoadPicture(texture);
    float width, length;
    // The size comes from the design settings as they stand now, so they must already be those of
    // the design being opened. The new grid is flat until the shaping objects are applied.
    ComputeLotSize(DesignSettings(), width, length);
    SetLotSize(width, length);
}
