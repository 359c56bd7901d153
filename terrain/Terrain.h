#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Plane.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Vec3.h"
#include "objects/Object.h"
#include "core/LineStyle.h"
#include "terrain/CellPolygons.h"
#include "terrain/TerrainTile.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ObjectList;
class OutlineBsp;
struct Material;
class WaitCursor;
struct HeightEdit;
namespace gpu {
class Buffer;
}
struct MeshVertex;
struct ModelMesh;
class Texture;
struct PickQuery;
struct RenderContext;


struct ContourSurface;

// The one ground object of a design: a height grid over the lot [0, width] x [0, length] in
// tiles of 64 x 64 cells. Heights are never stored in a design: the terrain-shaping objects
// recompute them, so only the ground texture is saved.
class Terrain : public Object
{
    SODWICK_CONTROL_CLASS(Terrain, Object)
public:
    static constexpr int kTileCells = 64;
    static constexpr int kTileBlock = kTileCells + 1;  // vertices along a tile side
    // The vertical probe of the height lookups: from 3600 down over 7200.
    static constexpr float kProbeTop = 3600.0f;
    static constexpr float kProbeLength = 7200.0f;
    // PackNormal(0, 1, 0): |y| * 255 in bits 8-15, no signs.
    static constexpr uint32_t kPackedUp = 0x0000FF00u;
    static constexpr uint32_t kPriority = 0x01000000;
    static constexpr const char* kDefaultTexture = "data\\terrain\\terrain5.jpg";

    // Grid constants of the current lot, one set per program, rewritten by every SetLotSize.
    static float CellWidth, CellDepth;
    // The terrain those constants belong to (the last one given a lot size), for the objects
    // that shape it; null once it is gone.
    static Terrain* Current;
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
    Box3 GetBounds3D() const override { return bounds; }
    // Only the ground picture is stored; the heights come back from the objects that shape
    // them, and the lot size from the design settings.
    void Save(PersistStream& stream) override;
    void Load(PersistStream& stream) override;

    // The incremental rebuild: widens the dirty area over every modifier it meets, resets and
    // re-applies the ground there, then normals, tiles and the lot's edge.
    void Update(const ObjectList& objects, Rect2& dirtyArea, std::unique_ptr<WaitCursor>& waitCursor);
    // The same over a list in update order whose entry 0 is the terrain itself.
    void Update(const std::vector<Object*>& objects, Rect2& dirtyArea,
                std::unique_ptr<WaitCursor>& waitCursor);
    // Normals of the whole grid; flat ground points straight up everywhere.
    void ComputeNormals(bool flat);
    // The same over the rows and columns a change inside rect can reach.
    void ComputeNormals(bool flat, const VertexRect& rect);
    // Fills zero normals of rows [r0, r1) from their neighbours, at most ten passes.
    void FillMissingNormals(int r0, int r1, int c0 = 0, int c1 = -1);

    // Height queries in grid units (x column, z row); outside the grid 0 with an up normal.
    float GetHeightInCell(int c, int r, float x, float z, Vec3* normal = nullptr) const;
    float GetSubPolygonHeight(int c, int r, float x, float z, Vec3* normal = nullptr) const;
    Vec3 GetNormalInCell(int c, int r, float x, float z) const;
    // The height as the tile is drawn at its coarsest allowed level.
    float GetRenderedHeightInCell(int c, int r, float x, float z, Vec3* normal = nullptr) const;
    // Tiles a vertex rectangle reaches, one cell beyond it on every side; ends exclusive.
    VertexRect GetTileRange(const VertexRect& v) const;

    // Ray tests: one tile's cells, and the plane y = 0 where no tile answers.
    void IntersectTile(PickQuery& query, int column, int row);
    void IntersectGroundPlane(PickQuery& query);
    // The ground plane and every tile under a plan rectangle.
    virtual void IntersectRayInRect(PickQuery& query, const Rect2& rect);
    // One cell's surface in grid units; hit in grid units.
    bool IntersectCell(int column, int row, const Vec3& origin, const Vec3& dir, float length,
                       const Box3& box, Vec3& hit, Vec3* normal) const;

    // Writing value grids over a vertex rectangle; split cells follow bilinearly.
    void AddHeights(const VertexRect& rect, const float* deltas);
    void AddScaledHeights(const VertexRect& rect, const float* deltas, float scale);
    void BlendHeights(const VertexRect& rect, const float* targets, const float* weights);
    void SetHeights(const VertexRect& rect, const float* values);

    // Hard-edged edits inside an outline (world units), splitting the cells it crosses.
    void ApplyOutlineEdit(const std::vector<Vec2>& outline,
                          const std::vector<std::vector<Vec2>>& polylines, const HeightEdit& edit);
    // A cut toward the edit's value (its mode is taken as the lowering one): the ground inside
    // the polygon, or where the mask marks it, only ever comes down; the crossed cells get
    // vertices along the polygon's edges so the cut keeps a sharp border.
    void ApplyCut(const std::vector<Vec2>& polygon, const std::vector<std::vector<Vec2>>& polygons,
                  const HeightEdit& edit);
    float GetEditedHeight(int c, int r, const Vec3& p, const HeightEdit& edit) const;
    void AddCliffSegment(int c, int r, const Vec3& a, const Vec3& b, std::vector<std::vector<Vec3>>& quads,
                         const HeightEdit& edit) const;
    void AddCliffQuads(int c, int r, const Vec3& a, const Vec3& b, std::vector<std::vector<Vec3>>& quads,
                       const HeightEdit& edit, int depth = 0) const;
    // Marks the cells of the edit rectangle a polyline (grid units) crosses and records the
    // piece of each segment inside each of them.
    void MarkOutlineCells(std::vector<uint8_t>& crossed, const std::vector<Vec2>& polyline,
                          std::vector<std::vector<Vec2>>& cellSegments, const HeightEdit& edit) const;
    // Gives a plain cell its first polygon list: four triangles around its centre. Cells on the
    // last column or row have no cell and get nothing.
    void SplitCell(int c, int r);
    const CellPolygons* GetCellPolygons(int c, int r) const;
    CellPolygons* GetCellPolygons(int c, int r);

    // Tile meshes: the tiles an update rectangle reaches, in groups of parallel tasks.
    void BuildTilesParallel(const VertexRect& rect, bool flat);
    void BuildTile(TerrainTile& tile, int column, int row, bool flat);
    void BuildCustomTile(TerrainTile& tile, float originX, float originZ, const VertexRect& block);
    // The coarsest level a tile of that height range and smallest vertical normal part allows.
    static int LevelForShape(float range, float minUp);
    // The skirt and the ground ring outside the lot, rebuilt only when the rectangle reaches
    // within two vertices of the border.
    bool ReachesBorder(const VertexRect& rect) const;
    void BuildSkirt(const VertexRect& rect);
    void AddSkirtEdge(std::vector<Vec3>& points, const Vec3& a, const Vec3& b, int c, int r);
    static void AddSkirtPoint(std::vector<Vec3>& points, const Vec3& p, const Vec3& next);
    void BuildOuterGround(const VertexRect& rect);
    // Skirt vertex pairs (ground at 0, lot edge) for a triangle strip, world units.
    const std::vector<Vec3>& GetSkirt() const { return m_skirt; }
    // Eight plan points of the ring around the lot and its 24 indices.
    const std::vector<Vec2>& GetOuterGround() const { return m_outerGround; }
    static const uint32_t kOuterGroundIndices[24];
    // Bumped whenever the skirt or the ring is rebuilt.
    uint32_t GetEdgeGeneration() const { return m_edgeGeneration; }

    // Draping ground-level meshes onto the surface, cut along grid lines every step cells.
    int DrapeMeshes(std::vector<ModelMesh*>& meshes, bool keepHeights);
    int GetDrapeStep(const std::vector<ModelMesh*>& meshes, VertexRect* rect = nullptr) const;
    // The step and rectangle for meshes whose bounds are these.
    int GetDrapeStepForBounds(const Box3& bounds, VertexRect* rect = nullptr) const;
    // An outline's contours (world units) cut along the lines along which DrapeMeshes would cut a
    // mesh covering them, one group of contour pieces per cell between those lines, the pieces
    // the draping drops left out. False, with nothing cut, when such a mesh would not be draped.
    bool CutOutlineToDrapeCells(const std::vector<std::vector<Vec3>>& contours,
                                std::vector<std::vector<std::vector<Vec3>>>& cells) const;
    void DrapeMesh(std::vector<ModelMesh*>& out, const ModelMesh& mesh, const VertexRect& rect, int step,
                   bool keepHeights);
    void DrapePolygons(std::vector<std::vector<MeshVertex>>& polys, const VertexRect& rect, int step,
                       bool keepHeights);
    // The ground's surface inside every outline, as world polygons (split cells by their own
    // polygons, cliff quads included), appended to out.
    void GetSurfaceInOutlines(const Box3& box, const std::vector<const OutlineBsp*>& trees,
                              std::vector<std::vector<Vec3>>& out) const;
    // One welded mesh of that surface, raised by offset, with the texture transform's u and v;
    // nothing when no ground lies under the outlines or its highest point is below minTop.
    void BuildSurfaceMesh(std::vector<ModelMesh*>& out, const std::vector<const OutlineBsp*>& trees,
                          const Material& material, const Mat4& textureMatrix, float offset,
                          float minTop) const;
    // The same patch as a pool lays it under its floor.
    void BuildOutlinePatch(std::vector<ModelMesh*>& out, const std::vector<const OutlineBsp*>& trees,
                           const Material& material, const Mat4& textureMatrix, float offset,
                           float minTop) const
    {
        BuildSurfaceMesh(out, trees, material, textureMatrix, offset, minTop);
    }
    // Largest distance of the rectangle's vertices from the plane of its corners; 9999999 over
    // split cells.
    float MeasureFlatness(const VertexRect& rect) const;

    // Drawing: chooses each tile's level for the coming render (culled tiles get 5) and queues
    // the visible tiles with the index set that matches their neighbours.
    void Draw() override;
    virtual void PrepareTilesForRender();
    void SelectVisibleTiles(const VertexRect& tileRange);
    // Makes the GPU geometry of everything rebuilt without a device (tiles, index sets, the
    // lot's edge); needs a device.
    void UploadGeometry();
    // One tile's geometry from its streams; safe on the tile tasks.
    void MakeTileGeometry(size_t index);
    // The buffers a visible tile draws with this frame (after the tile choice of Draw), for the
    // objects that paint over the ground tile by tile; false for a tile not drawn.
    bool GetTileBuffers(int index, gpu::Buffer*& positions, gpu::Buffer*& surface, gpu::Buffer*& indices,
                        uint32_t& count) const;
    // The plan view's parts of Draw: the drop shadow of the sheet and the printable area.
    void DrawSheetShadow();
    void DrawPrintMargins();
    // The cached plan geometry of both, rebuilt only when the pixel size changes.
    bool BuildSheetShadow(float pixelSize);
    bool BuildPrintMargins(float pixelSize);
    const PlanShapeRenderGeom* GetPlanFill() const { return planFill.get(); }
    float GetPlanFillScale() const { return planFillScale; }
    const WideLineRenderGeom* GetPlanLines() const { return planLines.get(); }
    const LineStyle& GetPlanLineStyle() const { return planLineStyle; }
    // The lot's edge pieces: the skirt strip, the ring outside the lot (tiles and plan) and
    // the lot rectangle as a closed line strip.
    const SkirtRenderGeom* GetEdgeSkirt() const { return edgeSkirt.get(); }
    const TileRenderGeom* GetOuterGroundGeom() const { return outerGround.get(); }
    const PlanShapeRenderGeom* GetOuterGroundPlan() const { return outerGroundPlan.get(); }
    const LineStripRenderGeom* GetLotOutline() const { return lotOutline.get(); }
    void BuildOuterGroundPlan();

    // One triangle index list per level of detail over a tile's 65 x 65 vertex block.
    static void BuildIndexList(int level, int edgeFlags, std::vector<int32_t>& out);
    const std::vector<int32_t>& GetIndexList(int level) const { return m_indexLists[level]; }
    // The index list of (level, edge flags) into indexLists[level] and, with a device, its GPU
    // set; the set (0, 0) also makes the shared position and flat surface streams.
    void CreateIndexSet(int level, int edgeFlags);
    const TileRenderGeom* GetIndexSet(int level, int edgeFlags) const
    {
        return indexSets[level * 16 + (level == 0 ? 0 : edgeFlags)].get();
    }

    // Rebuilds the whole grid for a lot of that size at the design's terrain resolution.
    void SetLotSize(float width, float length);
    void ReleaseGrid();
    // Heights and tile boxes from the stored heights.
    void UpdateBounds();
    // The same after a change inside the rectangle: rescans only the tiles it reaches.
    void UpdateBounds(const VertexRect& rect);
    // The vertices a world rectangle (plan x and z) touches; empty at its clamped corner when
    // it misses the lot.
    VertexRect GetCellRect(const Rect2& world) const;
    // The stored height of the vertex nearest (x, z); 0 on the outermost ring of vertices and
    // outside the grid.
    float GetGridHeightAt(const Vec3& point) const;

    // The ground picture; derives the detail pictures and both texture transforms.
    void SetTexture(Texture* texture);
    // Loads and sets the picture unless it is the current one (paths compared without case).
    void ReplacePicture(const std::wstring& path);
    // Loads the picture and sets it, whatever the current one.
    void LoadPicture(const std::wstring& path);
    Texture* GetBaseTexture() const;
    Texture* GetDetailTexture() const;
    Texture* GetFarDetailTexture() const;
    // World to texture, repeating every 33.333332 x the material size, and every material size.
    const Mat4& GetLargeTextureTransform() const { return largeTextureTransform; }
    const Mat4& GetSmallTextureTransform() const { return smallTextureTransform; }
    // "folder\name.ext" -> "folder\detail\name~d.ext".
    static std::wstring NearDetailPath(const std::wstring& picture);

    // Selecting the ground is refused.
    void Select(bool) override { SetStateBits(StateSelected, false); }
    std::wstring GetDescription(int& nameId) const override
    {
        nameId = 0;
        return {};
    }
    // The scene's update skips the ground itself (entry 0); its modifiers rebuild it.
    int GetChangeReach() const override { return 1; }

    const std::string& GetTexturePath() const { return m_texturePath; }
    void SetTexturePath(const std::string& path) { m_texturePath = path; }

    int CellsX() const { return vertexCountX - 1; }
    int CellsZ() const { return vertexCountZ - 1; }
    int VertexCountX() const { return vertexCountX; }
    int VertexCountZ() const { return vertexCountZ; }
    int VertexCount() const { return vertexCount; }
    int TileCountX() const { return tileCountX; }
    int TileCountZ() const { return tileCountZ; }
    const Vec3& GetExtent() const { return extent; }
    const VertexRect& GetGridRect() const { return gridRect; }
    // Change counter of the ground: every SetLotSize and every update that rebuilt something.
    int GetRevision() const { return revision; }
    void BumpRevision() { ++revision; }
    const Rect2& GetPrintableArea() const { return printableArea; }

    float* Heights() { return heights.data(); }
    const float* Heights() const { return heights.data(); }
    const uint32_t* Normals() const { return normals.data(); }
    uint32_t* Normals() { return normals.data(); }
    float& HeightAt(int column, int row) { return heights[column + row * vertexCountX]; }
    TerrainTile* GetTile(int i, int j);
    const TerrainTile* GetTile(int i, int j) const;
    ContourSurface* GetContourSurface() { return contourSurface.get(); }

private:
    std::vector<float> heights;
    std::vector<uint32_t> normals;
    int vertexCountX = 0, vertexCountZ = 0, vertexCount = 0;
    Vec3 extent{0, 0, 0};
    VertexRect gridRect{0, 0, 0, 0};
    std::vector<TerrainTile> tiles;
    int tileCountX = 0, tileCountZ = 0;
    Box3 bounds = kEmptyBox3;
    std::string m_texturePath = kDefaultTexture;
    ResourceRef baseTexture, detailTexture, farDetailTexture;
    Mat4 largeTextureTransform = kIdentityMatrix, smallTextureTransform = kIdentityMatrix;
    int revision = 0;
    Rect2 printableArea = kEmptyRect2;
    std::unique_ptr<ContourSurface> contourSurface;
    std::vector<std::unique_ptr<CellPolygons>> cellPolygons;
    // Whether a cell may hold polygons: false while none does (SplitCell alone makes them), so
    // that the passes over the grid need not look at every cell of a lot no cliff ever split.
    bool m_cellsSplit = false;
    std::vector<int32_t> indexLists[5];
    // The lists read: this terrain's own, or without a device the program's one set of them.
    const std::vector<int32_t>* m_indexLists = indexLists;
    // Level L, edge flags F at L * 16 + F; level 0 has only F = 0.
    std::unique_ptr<TileRenderGeom> indexSets[80];
    std::vector<Vec3> m_skirt;
    std::vector<Vec2> m_outerGround;
    uint32_t m_edgeGeneration = 0;
    // GPU geometry of the lot's edge and of the plan view, released by ReleaseGrid.
    std::unique_ptr<SkirtRenderGeom> edgeSkirt;
    std::unique_ptr<TileRenderGeom> outerGround;
    std::unique_ptr<PlanShapeRenderGeom> outerGroundPlan;
    std::unique_ptr<PlanShapeRenderGeom> planFill;
    float planFillScale = 0.0f;
    std::unique_ptr<WideLineRenderGeom> planLines;
    LineStyle planLineStyle;  // (1, 0.1, 1, 0xFF000000) until the margins are first built
    std::unique_ptr<LineStripRenderGeom> lotOutline;
    ResourceRef planDashTexture;
    void MakeEdgeGeometry();
    void ReleaseGpuGeometry();
    void EnsureGpuSets();
    void DrawPlan(const RenderContext& context);

    // Applies a per-vertex rule to the rectangle's heights and to the points of its split cells,
    // whose per-vertex values are taken bilinearly.
    template <typename Rule>
    void EditHeights(const VertexRect& rect, const float* a, const float* b, Rule rule);
    float EditedHeight(int c, int r, const Vec3& p, const HeightEdit& edit) const;
    bool InGridCell(int c, int r) const
    {
        return c >= 0 && r >= 0 && c < vertexCountX - 1 && r < vertexCountZ - 1;
    }
    Vec3 BlendCornerNormals(int c, int r, float fx, float fz) const;
    // Height of the surface under (x, z) in cell (c, r) by a vertical probe; false on a miss.
    bool ProbeCell(int c, int r, float x, float z, float& height, Vec3* normal) const;
    void BuildIndexSets();

public:
    // Decodes the packed normal format: magnitudes in the low three bytes, signs in bits 24-26.
    static Vec3 UnpackNormal(uint32_t packed);
};
