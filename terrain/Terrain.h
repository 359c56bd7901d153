#pragma once

#include "core/Box3.h"
#include "core/Plane.h"
#include "core/Rect2.h"
#include "core/Vec3.h"
#include "objects/Object.h"
#include "terrain/TerrainTile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ObjectList;
class WaitCursor;
struct PickQuery;

// Vertex columns left .. right - 1 and rows top .. bottom - 1 of the terrain grid.
struct VertexRect
{
    int left, top, right, bottom;
};

inline bool operator==(const VertexRect& a, const VertexRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The heights interpolated from the design's contour lines, one per grid vertex.
struct ContourSurface
{
    std::vector<float> heights;
    VertexRect rect{0, 0, 0, 0};
    bool dirty = true;
};

// The one ground object of a design: a height grid over the lot [0, width] x [0, length] in
// tiles of 64 x 64 cells. Heights are never stored in a design: the terrain-shaping objects
// recompute them, so only the ground texture is saved.
class Terrain : public Object
{
    SODWICK_CONTROL_CLASS(Terrain, Object)
public:
    static constexpr int kTileCells = 64;
    static constexpr uint32_t kPriority = 0x01000000;
    static constexpr const char* kDefaultTexture = "data\\terrain\\terrain5.jpg";

    // Grid constants of the current lot, one set per program, rewritten by every SetLotSize.
    static float CellWidth, CellDepth;
    static float CellsPerUnitX, CellsPerUnitZ;
    static float TileWidth, TileDepth;
    // The grid's boundary in grid units; a point is inside when every plane is >= 0 there.
    static Plane GridPlanes[4];

    Terrain() : Terrain(kNoHandle) {}
    explicit Terrain(const ObjectHandle& handle);
    ~Terrain() override;

    bool IsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return kPriority; }
    uint32_t GetRenderPriority() const override { return kPriority; }
    Box3 GetBounds() const override { return m_bounds; }
    // Only the ground picture is stored; the heights come back from the objects that shape
    // them, and the lot size from the design settings.
    void Save(PersistStream& stream) override;
    void Load(PersistStream& stream) override;

    // The incremental rebuild of the heights under the dirty area. Until the shaping objects
    // apply themselves the ground stays flat: only a new lot counts as a rebuild.
    void Update(const ObjectList& objects, Rect2& dirtyArea, std::unique_ptr<WaitCursor>& waitCursor);
    // Ray tests: one tile's cells, and the plane y = 0 where no tile answers.
    void IntersectTile(PickQuery& query, int column, int row);
    void IntersectGroundPlane(PickQuery& query);
    // One cell's two triangles in grid units; hit in grid units.
    bool IntersectCell(int column, int row, const Vec3& origin, const Vec3& dir, float length,
                       const Box3& box, Vec3& hit, Vec3* normal) const;

    // Rebuilds the whole grid for a lot of that size at the design's terrain resolution.
    void SetLotSize(float width, float length);
    void ReleaseGrid();
    // Heights and tile boxes from the stored heights.
    void UpdateBounds();
    // The vertices a world rectangle (plan x and z) touches; empty at its clamped corner when
    // it misses the lot.
    VertexRect GetCellRect(const Rect2& world) const;
    // The stored height of the vertex nearest (x, z); 0 on the outermost ring of vertices and
    // outside the grid.
    float GetGridHeightAt(const Vec3& point) const;

    const std::string& GetTexturePath() const { return m_texturePath; }
    void SetTexturePath(const std::string& path) { m_texturePath = path; }

    int CellsX() const { return m_vertexCountX - 1; }
    int CellsZ() const { return m_vertexCountZ - 1; }
    int VertexCountX() const { return m_vertexCountX; }
    int VertexCountZ() const { return m_vertexCountZ; }
    int VertexCount() const { return m_vertexCount; }
    int TileCountX() const { return m_tileCountX; }
    int TileCountZ() const { return m_tileCountZ; }
    const Vec3& GetExtent() const { return m_extent; }
    const VertexRect& GetGridRect() const { return m_gridRect; }
    // Change counter of the ground: every SetLotSize and every update that rebuilt something.
    int GetRevision() const { return m_revision; }
    void BumpRevision() { ++m_revision; }
    const Rect2& GetPrintableArea() const { return m_printableArea; }

    float* Heights() { return m_heights.data(); }
    const float* Heights() const { return m_heights.data(); }
    const uint32_t* Normals() const { return m_normals.data(); }
    float& HeightAt(int column, int row) { return m_heights[column + row * m_vertexCountX]; }
    TerrainTile* GetTile(int i, int j);
    const TerrainTile* GetTile(int i, int j) const;
    ContourSurface* GetContourSurface() { return m_contourSurface.get(); }

private:
    std::vector<float> m_heights;
    std::vector<uint32_t> m_normals;
    int m_vertexCountX = 0, m_vertexCountZ = 0, m_vertexCount = 0;
    Vec3 m_extent{0, 0, 0};
    VertexRect m_gridRect{0, 0, 0, 0};
    std::vector<TerrainTile> m_tiles;
    int m_tileCountX = 0, m_tileCountZ = 0;
    Box3 m_bounds = kEmptyBox3;
    std::string m_texturePath = kDefaultTexture;
    int m_revision = 0;
    Rect2 m_printableArea = kEmptyRect2;
    std::unique_ptr<ContourSurface> m_contourSurface;
};
