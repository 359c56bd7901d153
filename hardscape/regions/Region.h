#pragma once

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "core/Vec2.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "shape/Shape.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Model;
class OutlineBsp;
class PersistStream;
class PlanShapeRenderGeom;
class Poly;
class PropList;
class Texture;
class WideLine;
struct ModelMesh;
struct TerrainTile;
namespace gpu {
class Buffer;
}

// The coverage of one terrain tile by a region's outline: the mask the tile shaders blend the
// region's texture through.
struct GroundTile
{
    Mat4 textureMatrix = kIdentityMatrix;
    // The shared white texture when the tile lies wholly inside; empty when not covered.
    ResourceRef mask;
    // Set with the mask: some tiles are covered although no texture could be made.
    bool covered = false;
    bool opaque = false;
};

// The draped border pieces inside one terrain tile.
struct BorderTileMeshes
{
    BorderTileMeshes() = default;
    BorderTileMeshes(BorderTileMeshes&& other) noexcept;
    BorderTileMeshes& operator=(BorderTileMeshes&& other) noexcept;
    ~BorderTileMeshes();
    void Clear();

    std::vector<ModelMesh*> meshes;
    int drapeStep = 0;
};

// A textured area of ground inside a closed outline with holes: beds, paving, gravel. It paints
// its material onto the terrain tiles it covers, may raise or sink the ground inside, may carry
// a paved border along chosen edges and 3D grass. Regions sculpt the terrain in their update
// order and draw over each other in their render order; each keeps its place in both.
class Region : public Object
{
    SODWICK_CONTROL_CLASS(Region, Object)
public:
    static constexpr uint32_t kRenderClass = 0x02000000;
    static constexpr uint32_t kUpdateClass = 0x04000000;
    static constexpr const wchar_t* kDefaultSurface = L"data\\region\\mulch14.jpg";
    static constexpr const wchar_t* kDefaultBorder = L"data\\region\\Paver140.jpg";
    static constexpr const wchar_t* kWhiteTexture = L"data\\default\\default_white.dds";
    static constexpr const wchar_t* kMaterialFolders =
        L"#material,data\\region\\,data\\road\\surface,data\\retwall\\,data\\washes\\,data\\hatch\\";
    static constexpr int kSurfaceBase = 13;
    static constexpr int kBorderBase = 45;
    static constexpr int kVersion = 305;
    static constexpr int kBorderMaterialKind = 43;

    static void BuildPropertyTable();
    static void InitDefaultProps() { BuildPropertyTable(); }
    static PropList& DefaultProps();
    // A view material of a region kind: its rows from base, its pictures, the folders and labels of
    // its picker and its owner class; the plan picture the catalogue names, when there is one.
    static void SetUpMaterial(ViewMaterial& material, int base, const std::wstring& texture, const wchar_t* folders,
                              int labelId, int titleId, int classId);
    // The class default rows of such a view material (transparency and line-style rows on).
    static void AddMaterialDefaults(PropList& rows, int base, const std::wstring& texture, const wchar_t* folders,
                                    int labelId, int titleId, int classId);

    explicit Region(const ObjectHandle& handle);
    Region() : Region(kNoHandle) {}
    ~Region() override;

    // ---- Object ----
    void Draw() override;
    // The region's own drawing, as the stream, the pond and the overlay call it beneath theirs.
    void DrawPlan() { Region::Draw(); }
    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void PrepareTerrainEffect() override;
    void BuildTerrainOffsets(const VertexRect& rect) override;
    void ApplyToTerrain(const VertexRect& rect) override;
    bool AffectsTerrain() const override { return !(TopologyHeight == 0.0f); }
    void DrawGrassBlocker() override;
    uint32_t GetUpdatePriority() const override { return UpdatePriority; }
    uint32_t GetRenderPriority() const override { return RenderPriority; }
    void SetUpdatePriority(uint32_t priority) override { UpdatePriority = priority; }
    void SetRenderPriority(uint32_t priority) override { RenderPriority = priority; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 1; }
    Shape* GetShape() const override { return &m_shape; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return m_shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override { return AcceptsPick(query); }
    void IntersectRay(PickQuery& query) override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;

    // ---- Region ----
    // The panel rows with this region's values; the title row only into an empty list.
    virtual void ListProperties(PropList& rows) const;
    virtual const Poly& GetOutline() const;
    virtual void DrawGrassMap();
    virtual void AssignRenderPriority();
    virtual void AssignUpdatePriority();
    virtual void BuildBorder(bool geometryChanged);
    virtual void ComputeBounds();
    virtual void DrawTextured();
    // The covered ground tiles whose terrain tiles are drawn this frame, rows outer, with the
    // terrain tile's buffers: what the textured surface and the grass map paint.
    struct DrawnTile
    {
        const GroundTile* record;
        const TerrainTile* tile;
        int index;
        gpu::Buffer *positions, *streams, *indices;
        uint32_t count;
    };
    std::vector<DrawnTile> DrawnGroundTiles() const;
    virtual void DrawFlat();
    virtual bool SkipOutlineCheck() const { return false; }
    virtual bool IsSurfaceTranslucent() const;
    virtual float GetPlanOpacity(bool forPlan) const;

    bool AcceptsPick(const PickQuery& query) const;
    std::wstring GetDetailText() const { return surfaceMaterial.material3D.texture; }

    // ---- Making ----
    void InitFromOutline(const std::vector<Vec3>& points, const std::vector<int>& pointTypes,
                         const PropList* defaults);
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);

    // ---- Ground tiles ----
    void SetTileResolution();
    void BuildGroundTiles();
    void BuildGroundTileRange(const std::vector<std::pair<int, int>>& list, int first, int last);
    void BuildGroundTile(GroundTile& record, int column, int row);
    // rect: G, I, D, C (world x0, z0, x1, z1 of the mask).
    void RenderGroundTileMask(GroundTile& record, const float rect[4], const std::vector<Vec2>& points);
    // The task sizes BuildGroundTiles splits n tiles into.
    static std::vector<int> GroundTileTasks(int n);
    // The plan texture matrix times the surface picture's own laying.
    Mat4 SurfaceTextureMatrix() const;
    // A run-time model of the ground inside the outline, textured like the region (ponds collect
    // it with the models around their water); null when no ground lies under the outline.
    Model* BuildSurfaceModel() const;
    // The ground model a design export takes for the region, or none.
    Model* BuildExportModel() const { return BuildSurfaceModel(); }

    // ---- Border and grass ----
    OutlineBsp* GetOutlineBsp();
    void DrapeBorderMeshes(std::vector<ModelMesh*>& meshes, std::vector<BorderTileMeshes>& list);
    // False when the ground moved beyond the drape step and the band must be cut again.
    bool RedrapeBorderMeshes(std::vector<BorderTileMeshes>& list);
    void FreeBorderMeshes();
    void FreeStripMeshes();
    int GrassKind() const;

    // ---- Plan and material list ----
    void RebuildPlanFill();
    // Whether the sampled outline crosses itself in the plan (never for classes that skip the
    // check).
    bool OutlineCrossesItself() const;
    void ListMaterialRows(int surfaceId, int borderId);

    // ---- Values ----
    ViewMaterial surfaceMaterial;
    uint32_t UpdatePriority = 0x047FFFFF;
    uint32_t RenderPriority = 0x027FFFFF;
    int editMode = 0;
    int EdgeStyle = 1;
    Box3 bounds = kEmptyBox3;
    std::vector<std::unique_ptr<GroundTile>> groundTiles;
    int tileRect[4] = {2147483647, 2147483647, -2147483647, -2147483647};
    int tileCounts[2] = {0, 0};
    VertexRect vertexRect{2147483647, 2147483647, -2147483647, -2147483647};
    std::vector<float> taperWeights;  // empty: not built
    std::vector<uint8_t> flatCutMask; // empty: not built
    int tileTexels = 256;
    float texelSize[2] = {0, 0}, texelInverse[2] = {0, 0}, texelMargin[2] = {0, 0};
    float TopologyHeight = 0.0f;
    float TopologyTaper = 0.0f;
    std::vector<Vec2> editOutline;
    std::vector<std::vector<Vec2>> curvePolylines;
    bool outlineSelfIntersects = false;
    // The outline has more inward corners than a surface is built for: the region keeps it and
    // builds no tiles, border or ground cut.
    bool outlineTooDetailed = false;
    bool m_detailTold = false;
    Mat4 planTextureMatrix = kIdentityMatrix;
    bool AddBorder = true;
    float BorderWidth = 10.0f;
    float BorderInset = 0.0f;
    ViewMaterial borderMaterial;
    // The construction style of the border's plan outline lines.
    LineStyle planLineStyle;
    std::vector<std::vector<Vec3>> borderOutlines;
    std::vector<BorderTileMeshes> borderMeshes;
    std::vector<BorderTileMeshes> stripMeshes;
    Box3 boundsAtLastBuild = kEmptyBox3;
    bool AddGrass = false;
    int GrassWidth = 1;
    int GrassHeight = 2;

protected:
    mutable Shape m_shape;
    std::unique_ptr<OutlineBsp> m_outlineTree;
    // The plan view's fills: the outline's area, a path's direction band and the border band.
    std::unique_ptr<PlanShapeRenderGeom> m_planGeometry;
    std::unique_ptr<PlanShapeRenderGeom> m_stripPlanFill;
    std::unique_ptr<PlanShapeRenderGeom> m_borderPlanFill;
    // The styled plan lines of a material with its own plan look: the border band's inner edges
    // and the outline; made when first drawn, dropped with the geometry they follow.
    std::shared_ptr<WideLine> m_borderPlanLines;
    std::shared_ptr<WideLine> m_outlinePlanLine;
    // One plan fill in the plan look of a material, under what the plan shows over the ground.
    void DrawPlanFill(const PlanShapeRenderGeom& fill, const ViewMaterial& material, uint32_t colour) const;
    std::mutex m_tileLock;
    // Whether the surface picture is opaque, as the last tile build found it.
    bool m_surfaceOpaque = false;
    // The outline in the plan (x, z) as the last tile build cut it into tiles.
    std::vector<Vec2> m_tileOutline;

private:
    // The values of a class default table (a missing row gives 0 or false).
    void TakeDefaults(const PropList& defaults);
    void BuildTaperWeights();
    void DropTerrainCaches();
    bool IsFlatResolution() const;
};
