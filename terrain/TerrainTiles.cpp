/*
 * Turns the finished heights, packed normals and cell polygons into drawable ground: the 64-cell
 * tiles, the skirt along the lot's border and the flat ground around the lot. BuildTilesParallel
 * hands each touched tile to BuildTile, which leaves it without streams, fills a surface stream,
 * or passes it to BuildCustomTile when cells are split. Heights and normals must be final before
 * this runs, because both are copied into the streams. The skirt and the outer ground are rebuilt
 * only when the changed rectangle comes near the border, and they share one generation counter.
 */
#include "terrain/Terrain.h"

#include "core/PolylineEdit.h"
#include "core/WeldVertices.h"
#include "platform/tasks/ParallelFor.h"

#include <algorithm>
#include <cmath>

namespace {


// Cosines of 6, 12, 18 and 24 degrees, compared with the up component of a unit normal: a larger
// value means flatter ground.
struct LevelThresholds
{
    float cos6, cos12, cos18, cos24;
};

const LevelThresholds& Thresholds()
{
    // Thread-safe on first use: the tile tasks ask concurrently.
    static const LevelThresholds t{std::cos(0.10471976f), std::cos(0.20943952f), std::cos(0.31415927f),
                                   std::cos(0.41887903f)};
    return t;
}

}  // namespace

// Both the height range and the steepest normal must pass, tested from the coarsest level down. A
// range of 5 with minUp 0.97 fails level 4 on range, fails level 3 because cos 12° is about 0.978,
// and passes level 2 because cos 18° is about 0.951.
int Terrain::LevelForShape(float range, float minUp)
{
    const LevelThresholds& t = Thresholds();
    if (range < 4 && minUp > t.cos6)
        return 4;
    if (range < 8 && minUp > t.cos12)
        return 3;
    if (range < 16 && minUp > t.cos18)
        return 2;
    if (range < 24 && minUp > t.cos24)
        return 1;
    return 0;
}

void Terrain::BuildTilesParallel(const VertexRect& rect, bool flat)
{
    const VertexRect range = GetTileRange(rect);
    // The shared buffers first, on this thread; the tasks then make each tile's own.
    EnsureGpuSets();
    // Rows run one after another and the tiles within a row are shared out. BuildTile writes only
    // to the tile it is given, so tasks of one row don't meet.
    for (int j = range.top; j < range.bottom; ++j) {
        RunInGroups(range.right - range.left, [&](int k) {
            const int i = range.left + k;
            BuildTile(tiles[i + j * tileCountX], i, j, flat);
            MakeTileGeometry(static_cast<size_t>(i + j * tileCountX));
        });
    }
}

// A flat terrain or a level tile ends with empty streams, a tile with split cells gets all three,
// and the rest get the surface stream alone. The old streams are cleared first, so a tile can
// change from one kind to another between updates.
void Terrain::BuildTile(TerrainTile& tile, int i, int j, bool flat)
{
    tile.origin = {i * TileWidth, 0, j * TileDepth};
    // The half unit above and below gives a flat tile's box some thickness. Other tiles replace
    // both heights with their real extremes further down.
    tile.bounds = {tile.origin.x, -0.5f, tile.origin.z, tile.origin.x + TileWidth, 0.5f, tile.origin.z + TileDepth};
    tile.custom = false;
    tile.positions.clear();
    tile.surface.clear();
    tile.indices.clear();
    ++tile.generation;
    if (flat) {
        tile.maxLevel = 4;
        return;
    }
    // A block has one more row and column than the tile has cells, so neighbours share their rim
    // vertices: tile 0 covers columns 0 to 64 and tile 1 columns 64 to 128.
    const VertexRect block{kTileCells * i, kTileCells * j, kTileCells * i + kTileBlock, kTileCells * j + kTileBlock};
    float lo = kNone, hi = -kNone, minUp = 1.0f;
    bool split = false;
    for (int z = block.top; z < block.bottom; ++z) {
        for (int x = block.left; x < block.right; ++x) {
            const int v = x + z * vertexCountX;
            lo = std::min(lo, heights[v]);
            hi = std::max(hi, heights[v]);
            // The second byte of a packed normal is its up component, with 255 standing for 1.
            // Level 4 needs more than cos 6°, about 0.9945, so 254 passes and 253 does not.
            minUp = std::min(minUp, ((normals[v] >> 8) & 0xFF) / 255.0f);
            // The scan includes the last row and column, whose cells belong to the next tiles, so
            // a tile that merely borders a split cell becomes custom too.
            split = split || cellPolygons[v] != nullptr;
        }
    }
    tile.bounds.minY = lo;
    tile.bounds.maxY = hi;
    if (split) {
        BuildCustomTile(tile, tile.origin.x, tile.origin.z, block);
        return;
    }
    const float range = hi - lo;
    tile.maxLevel = LevelForShape(range, minUp);
    // A level tile at another height needs no stream either; its origin carries the height. The
    // level test matters as well: rim normals read heights from the neighbouring tile, so a tile
    // with equal heights can still have leaning normals that must be stored.
    if (tile.maxLevel == 4 && std::fabs(range) < 1e-5f) {
        tile.origin.y = hi;
        return;
    }
    tile.surface.resize(kTileBlock * kTileBlock);
    for (int z = 0; z < kTileBlock; ++z) {
        for (int x = 0; x < kTileBlock; ++x) {
            const int v = block.left + x + (block.top + z) * vertexCountX;
            tile.surface[x + z * kTileBlock] = {heights[v], normals[v]};
        }
    }
}

// Unsplit cells keep their two triangles, split cells are replaced by their polygons, and the
// result is welded. Work is done in grid units, columns and rows, and converted to tile-local
// world units only at the end.
void Terrain::BuildCustomTile(TerrainTile& tile, float originX, float originZ, const VertexRect& block)
{
    tile.maxLevel = 0;
    tile.custom = true;
    auto cellOf = [&](int x, int z) { return cellPolygons[block.left + x + (block.top + z) * vertexCountX].get(); };

    std::vector<uint32_t> indices;
    const std::vector<int32_t>& full = m_indexLists[0];
    indices.reserve(full.size());
    for (int cell = 0; cell < kTileCells * kTileCells; ++cell) {
        if (cellOf(cell % kTileCells, cell / kTileCells))
            continue;
        // The full-resolution list holds six indices per cell, row by row. Cell 65 is column 1 of
        // row 1 and uses entries 390 to 395.
        for (int k = 0; k < 6; ++k)
            indices.push_back(static_cast<uint32_t>(full[cell * 6 + k]));
    }

    WeldableList<TerrainVertex> vertices;
    vertices.Items.reserve(kTileBlock * kTileBlock);
    for (int z = 0; z < kTileBlock; ++z) {
        for (int x = 0; x < kTileBlock; ++x) {
            const int v = block.left + x + (block.top + z) * vertexCountX;
            // The block's vertices go in first and in block order, since the indices copied above
            // already refer to them by that numbering. Polygon corners follow from 4225 on.
            vertices.Items.push_back({{static_cast<float>(block.left + x), heights[v], static_cast<float>(block.top + z)},
                                      UnpackNormal(normals[v])});
        }
    }
    // Every split cell is drawn from its polygons: indices are 32-bit, so no cell is left open.
    for (int z = 0; z < kTileCells; ++z) {
        for (int x = 0; x < kTileCells; ++x) {
            const CellPolygons* cell = cellOf(x, z);
            if (!cell)
                continue;
            const int c = block.left + x, r = block.top + z;
            const int surfaceCount = cell->SurfaceCount();
            for (int p = 0; p < static_cast<int>(cell->polygons.size()); ++p) {
                const std::vector<Vec3>& poly = cell->polygons[p];
                const uint32_t first = static_cast<uint32_t>(vertices.Items.size());
                for (size_t k = 0; k < poly.size(); ++k) {
                    Vec3 n{0, -1, 0};
                    // Polygons before SurfaceCount() take a normal blended from the cell's corners
                    // at their fractional position; the later ones keep the fixed downward normal.
                    // The order of the polygon list therefore matters.
                    if (p < surfaceCount)
                        n = BlendCornerNormals(c, r, poly[k].x - c, poly[k].z - r);
                    vertices.Items.push_back({poly[k], n});
                    // Each corner from the third on closes a triangle with the first corner and
                    // the one before it, so five corners give three triangles.
                    if (k >= 2) {
                        const uint32_t here = static_cast<uint32_t>(vertices.Items.size() - 1);
                        indices.insert(indices.end(), {first, here - 1, here});
                    }
                }
            }
        }
    }
    // The tolerance is in grid units horizontally, which is why welding comes before the scaling
    // below.
    WeldTerrainVertices(vertices, indices, 1e-5f);
    if (indices.size() < 3)
        return;
    tile.positions.reserve(vertices.Items.size());
    tile.surface.reserve(vertices.Items.size());
    for (const TerrainVertex& v : vertices.Items) {
        tile.positions.push_back({v.position.x * CellWidth - originX, v.position.z * CellDepth - originZ});
        tile.surface.push_back({v.position.y, PackNormal(v.normal)});
    }
    tile.indices = std::move(indices);
}

bool Terrain::ReachesBorder(const VertexRect& rect) const
{
    return rect.left <= 2 || rect.top <= 2 || rect.right >= vertexCountX - 2 || rect.bottom >= vertexCountZ - 2;
}

// Linear interpolation to height 0: from 3 to -1 the difference is 4, so the point lies 0.75 of
// the way along. The caller passes only ends of opposite sign, which keeps the fraction between 0
// and 1.
void Terrain::AddSkirtPoint(std::vector<Vec3>& points, const Vec3& p, const Vec3& next)
{
    // The point where the edge crosses height 0 between p and next.
    const float d = p.y - next.y;
    if (std::fabs(d) < 1e-12f)
        return;
    const float t = p.y / d;
    points.push_back({p.x + (next.x - p.x) * t, 0.0f, p.z + (next.z - p.z) * t});
}

// An unsplit edge adds only its start, because the next edge adds the shared corner. A split one
// is cut at the cliffs and adds both ends of every piece.
void Terrain::AddSkirtEdge(std::vector<Vec3>& points, const Vec3& a, const Vec3& b, int c, int r)
{
    auto opposite = [](float u, float v) { return (u < -1e-5f && v > 1e-5f) || (u > 1e-5f && v < -1e-5f); };
    const CellPolygons* cell = m_cellsSplit ? GetCellPolygons(c, r) : nullptr;
    if (!cell) {
        points.push_back(a);
        if (opposite(a.y, b.y))
            AddSkirtPoint(points, a, b);
        return;
    }
    std::vector<Vec3> line{a, b};
    cell->ClipPolylineToCliffs(line);
    points.push_back({line[0].x, GetHeightInCell(c, r, line[0].x, line[0].z), line[0].z});
    for (size_t k = 0; k + 1 < line.size(); ++k) {
        const Vec3 p = line[k], q = line[k + 1];
        const float len = std::hypot(q.x - p.x, q.z - p.z);
        // Heights are sampled slightly inside each piece but stored at its true ends. Two pieces
        // meeting at a cliff thus give two points with the same x and z and different heights, a
        // vertical step. Pieces shorter than 0.02 are sampled at their middle.
        const float inset = std::min(0.01f, len * 0.5f);
        const float t = len > 0 ? inset / len : 0.0f;
        Vec3 s0 = p + (q - p) * t, s1 = q + (p - q) * t;
        s0.y = GetHeightInCell(c, r, s0.x, s0.z);
        s1.y = GetHeightInCell(c, r, s1.x, s1.z);
        points.push_back({p.x, s0.y, p.z});
        if (opposite(s0.y, s1.y))
            AddSkirtPoint(points, s0, s1);
        points.push_back({q.x, s1.y, q.z});
    }
}

// Walks the border as one closed loop, starting and ending at corner 0, 0. On the two sides walked
// backwards the cell index is one less than the starting vertex, so it still names the cell beside
// the edge.
void Terrain::BuildSkirt(const VertexRect& rect)
{
    if (!ReachesBorder(rect))
        return;
    std::vector<Vec3> points;
    const int cx = vertexCountX - 1, cz = vertexCountZ - 1;
    points.reserve(2 * static_cast<size_t>(cx + cz) + 1);
    auto h = [&](int x, int z) { return heights[x + z * vertexCountX]; };
    auto pt = [&](int x, int z) { return Vec3{static_cast<float>(x), h(x, z), static_cast<float>(z)}; };
    for (int x = 0; x < cx; ++x)
        AddSkirtEdge(points, pt(x, 0), pt(x + 1, 0), x, 0);
    for (int z = 0; z < cz; ++z)
        AddSkirtEdge(points, pt(cx, z), pt(cx, z + 1), cx - 1, z);
    for (int x = cx; x > 0; --x)
        AddSkirtEdge(points, pt(x, cz), pt(x - 1, cz), x - 1, cz - 1);
    for (int z = cz; z > 0; --z)
        AddSkirtEdge(points, pt(0, z), pt(0, z - 1), 0, z - 1);
    points.push_back({0, GetHeightInCell(0, 0, 0, 0), 0});
    // Straight runs keep only their ends.
    SimplifyPolyline(points, false, nullptr, 0.001f);
    m_skirt.clear();
    m_skirt.reserve(points.size() * 2);
    for (const Vec3& p : points) {
        // Each point becomes a pair, one at height 0 and one at the ground pushed 0.2 further from
        // 0: 10 becomes 10.2 and -4 becomes -4.2. Where the ground crosses 0 the pair coincides,
        // so the strip narrows to a point instead of twisting.
        const float sign = p.y < -1e-5f ? -1.0f : (p.y > 1e-5f ? 1.0f : 0.0f);
        m_skirt.push_back({p.x * CellWidth, 0.0f, p.z * CellDepth});
        m_skirt.push_back({p.x * CellWidth, p.y + 0.2f * sign, p.z * CellDepth});
    }
    ++m_edgeGeneration;
    edgeSkirt.reset();
    MakeEdgeGeometry();
}

void Terrain::BuildOuterGround(const VertexRect& rect)
{
    if (!ReachesBorder(rect))
        return;
    const float e = 120000.0f, w = extent.x, l = extent.z;
    // The four outer corners come first, then the lot's own four. The index table joins them as
    // two triangles per side and leaves the lot itself open.
    m_outerGround = {{-e, l + e}, {w + e, l + e}, {w + e, -e}, {-e, -e}, {0, l}, {w, l}, {w, 0}, {0, 0}};
    ++m_edgeGeneration;
    outerGround.reset();
    MakeEdgeGeometry();
}

const uint32_t Terrain::kOuterGroundIndices[24] = {0, 1, 4, 1, 5, 4, 1, 2, 5, 5, 2, 6,
                                                   6, 2, 7, 2, 3, 7, 3, 0, 4, 3, 4, 7};
