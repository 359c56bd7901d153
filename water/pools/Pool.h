#pragma once

#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "hardscape/regions/AccentLinks.h"
#include "objects/ControlClass.h"
#include "objects/ObjectHandle.h"
#include "objects/ObjectMaterial.h"
#include "objects/Object.h"
#include "objects/ViewMaterial.h"
#include "render/SurfaceTriangleList.h"
#include "shape/Shape.h"
#include "water/features/SplashList.h"
#include "water/features/SplashPointList.h"
#include "water/features/WaterList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class OutlineBsp;
class PersistStream;
class PropList;
class WideLine;
struct ModelMesh;
struct PickQuery;
class PlanShapeRenderGeom;
class PoolCalcResults;

// A swimming pool or spa on a closed outline: coping, walls with a tile band and finish, a floor
// that follows a line of depth points, and its water. The rebuild only places it (elevations and
// bounds); the scene's pool pass builds the geometry of every emptied pool afterwards, so pools
// that overlap are cut into one another in one order.
class Pool : public Object
{
    SODWICK_CONTROL_CLASS(Pool, Object)
public:
    static constexpr int kVersion = 304;
    static constexpr int kFinishBase = 24;
    static constexpr int kWallBase = 47;
    static constexpr int kCopingBase = 57;
    static constexpr int kVanishingBase = 87;
    static constexpr int kTileBase = 104;
    // Material kinds of the pool's meshes.
    static constexpr uint32_t kCopingKind = 1;
    static constexpr uint32_t kTileKind = 3;
    static constexpr uint32_t kFinishKind = 4;
    static constexpr uint32_t kWaterKind = 5;
    static constexpr uint32_t kFloorKind = 6;
    static constexpr uint32_t kWallKind = 13;
    static constexpr uint32_t kVanishingKind = 26;
    static constexpr uint32_t kRoughCutKind = 45;
    static constexpr uint32_t kGlassKind = 48;
    static constexpr uint32_t kGroundPatchKind = 50;

    struct OverlapRecord
    {
        ObjectHandle handle;
        uint32_t rebuildFrame = 0;
        bool before = false;
    };

    // The Pool default property table (CreatorPool::InitDefaultProps, the class's registry
    // creator, builds it once at start-up).
    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Pool(const ObjectHandle& handle);
    Pool() : Pool(kNoHandle) {}
    ~Pool() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void ListProperties(PropList& list) const;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void Rebuild() override;
    void UpdateFrameLate() override { water.UpdateBuffers(); }
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    void DrawGrassBlocker() override;
    bool HasWaterMask() const override { return water.HasMask(); }
    void DrawWaterMask() override { water.DrawMasks(); }
    WaterList* GetWaterList() override { return &water; }
    WaterList* GetWaterElements() const override { return const_cast<WaterList*>(&water); }
    uint32_t GetUpdatePriority() const override { return 0x09000000; }
    uint32_t GetRenderPriority() const override { return 0x08000000; }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 2; }
    // Every shape slot edits the depth profile while the depth is edited, else the outline.
    Shape* GetShapeAt(int /*subObjectId*/) const { return editMode == 4 ? &m_depth : &m_outline; }
    Shape* GetShape() const override { return GetShapeAt(-1); }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return m_outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return editMode == 0; }
    bool CanDragPointHeights() const override { return editMode == 4; }
    void IntersectRay(PickQuery& query) override;
    void GetModels(std::vector<Model*>& models) const override;
    // The photo scene takes the pool's model and water; a pool dug below the ground also cuts
    // the ground volume under the photo's design by its outer outline.
    void ContributeToZezavScene(ZezavSceneParts& scene) const override;
    void TakeShape(const Shape& shape, int classId) override { AssignShape(shape, classId, nullptr); }
    // Both the outline and the depth line turn, scale or mirror together.
    void TransformShape(const Mat4& matrix) override;
    void CyclePointFlag(int channel, int id) override;
    // Fresh calculation results, then their material-list rows, then none again.
    void AddToMaterialList() override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    // Accents lie on the pool's floor.
    SurfaceTriangleList* GetAccentMeshes();
    SurfaceTriangleList* GetAccentSurface() override { return GetAccentMeshes(); }
    bool AddAccentLink(AccentLink* link) override;
    void FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const override;
    void RemoveAccentLinks(Object* accent);
    void RemoveAccent(Object* accent) override { RemoveAccentLinks(accent); }
    bool HasAccents() const override { return !accents.Empty(); }
    // The finish's plan look over the floor, when the finish has a plan look of its own.
    void DrawPlanFill(float depth) const;

    // ---- Pool ----
    // A new pool's values from a class default table (a missing row gives 0, 0.0 or false).
    void ApplyDefaults(const PropList& defaults);
    // One straight line of two depth points across the middle of the bounds, at this depth.
    void ResetDepthProfile(float depth);
    // The same line under the name the pool tool gives it.
    void ResetCrossLine(float depth) { ResetDepthProfile(depth); }
    void AssignShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    // Distance along the query's ray to the water surface (a hit inside the outline) less an
    // allowance that grows as the ray gets flatter, so the coping's edge never hides the water;
    // may be negative. 9999999 when the ray misses it. Records nothing in the query.
    float IntersectWaterSurface(const PickQuery& query) const;
    // The same distance as the design's picks keep as the water distance.
    float RayWater(const PickQuery& query) const { return IntersectWaterSurface(query); }
    // The base: the top of the highest pool decking holding every outline point, else the
    // highest ground under them (lowestGround the lowest, 9999999 on a decking).
    float FindBaseElevation(float& lowestGround, ObjectHandle& deckingOut) const;

    // The pool pass as the design's update runs it: the pools sorted by the pool order, each
    // finding and building along the pools it overlaps, then each taking the water its splashes
    // fall into.
    static bool LinkOrder(const Pool* a, const Pool* b);
    void FindOverlaps(const std::vector<Pool*>& pools) { BuildWithOverlaps(pools); }
    void ApplyLinks();
    // The pool pass (one call per pool of the sorted pool list).
    void BuildWithOverlaps(const std::vector<Pool*>& pools);
    void BuildGeometry(const std::vector<const OutlineBsp*>& clipList);
    void BuildWaterSurface(const std::vector<const OutlineBsp*>& clipList);
    // Run on this (upper) pool's model: its wall faces inside the pool underneath take that
    // pool's tile band and finish.
    void ApplyOverlapMaterials(const Pool& underneath);
    void SplitOverlapMesh(const Pool& underneath, const OutlineBsp& interior, const ModelMesh& mesh,
                          const ObjectMaterial* tile, const ObjectMaterial* finish);

    // Replaces the calculation results with new ones: water area, perimeter and volume, and the
    // areas of the pool's surfaces.
    void Calculate();

    Model* GetModel() const;
    Shape& Outline() const { return m_outline; }
    Shape& DepthProfile() const { return m_depth; }
    // The values the builders use: kept as stored, brought into range here.
    uint32_t CopingTypeInUse() const { return CopingType <= 4 ? CopingType : 0; }
    int WaterEffectInUse() const { return WaterEffect >= 0 && WaterEffect <= 5 ? WaterEffect : 0; }
    int NumTiersInUse() const { return NumTiers < 1 ? 1 : NumTiers > 8 ? 8 : NumTiers; }

    ViewMaterial finishMaterial;
    ViewMaterial copingMaterial;
    ObjectMaterial wallMaterial;
    ObjectMaterial vanishingMaterial;
    ObjectMaterial tileMaterial;
    Box3 bounds = kEmptyBox3;
    int editMode = 0;
    std::vector<std::vector<Vec3>> innerOutline;
    std::vector<std::vector<Vec3>> outerOutline;
    bool innerClosed = false;
    bool outerClosed = false;
    float Height = 0.0f;
    float WallWidth = 12.0f;
    float topElevation = 0.0f;
    float floorLessOne = 0.0f;
    float lowestElevation = 0.0f;
    // The lowest elevation the rebuild found, before overlapping pools lowered it.
    float rebuildLowest = 0.0f;
    float perimeter = 0.0f;
    uint32_t CopingType = 2;
    float CopingHeight = 3.0f;
    float CopingOverhang = 1.0f;
    int NegEdgeWater = 2;
    bool AddTile = true;
    float TileSize = 12.0f;
    uint32_t WaterColor = 0xFFFFFFFFu;
    float waterElevation = 0.0f;
    std::unique_ptr<OutlineBsp> interiorSolid;
    std::unique_ptr<OutlineBsp> outerSolid;
    std::vector<ModelMesh*> groundPatchMeshes;
    std::vector<ModelMesh*> waterSurfaceMeshes;
    bool NegEdgeUseWall = true;
    bool NegEdgeEntireSurf = true;
    bool SingleTile = true;
    int WaterEffect = 2;
    bool AddSteam = false;
    float GlassHeight = 36.0f;
    float GlassThickness = 3.0f;
    int NumTiers = 1;
    bool UseOverlapTile = true;
    bool UseOverlapFinish = true;
    std::vector<OverlapRecord> overlaps;
    std::unique_ptr<PlanShapeRenderGeom> planFill;
    std::unique_ptr<WideLine> finishLine;
    std::unique_ptr<WideLine> copingLine;
    WaterList water;
    std::vector<ModelMesh*> glassMeshes;
    ObjectHandle hostDecking = kNoHandle;
    // The user has been told that the outline is too detailed to build.
    bool m_detailTold = false;
    SplashPointList splashPoints;
    SplashList splashes;
    std::vector<Water*> linkedWater;
    // Kept from "Calculate" until the pool rebuilds, is deselected or its edit mode changes.
    std::unique_ptr<PoolCalcResults> calcResults;
    AccentLinks accents;
    SurfaceTriangleList accentSurface;

private:
    void ClearGroundAndWater();

    mutable Shape m_outline{0};
    mutable Shape m_depth{1};
    ResourceRef m_model;
};

// The pool order: higher pools first, then smaller ones, then by plan position. Its tolerances
// make it no strict weak order, so pools are sorted with a merge sort, which stays in range.
bool ComparePoolOrder(const Pool* a, const Pool* b);
