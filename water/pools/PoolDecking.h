#pragma once

#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "hardscape/regions/AccentLinks.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectHandle.h"
#include "objects/ObjectMaterial.h"
#include "objects/ViewMaterial.h"
#include "render/SurfaceTriangleList.h"
#include "shape/Shape.h"
#include "water/pools/PoolOutlineObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class PropList;
class WideLine;
class WideLineRenderGeom;
struct ModelMesh;
struct PickQuery;
struct RenderContext;

// The paved slab pools stand in: a closed outline (with holes) raised Elevation + Height over
// the lowest ground under it, coped along the chosen edges with a tile band below, and cut
// around every pool that reaches into it. Its rebuild only places it; the geometry is made in
// the late frame step, once the pools of the same update have been rebuilt.
class PoolDecking : public PoolOutlineObject
{
    SODWICK_CONTROL_CLASS(PoolDecking, Object)
public:
    static constexpr int kVersion = 102;
    static constexpr int kDeckingBase = 13;
    static constexpr int kCopingBase = 44;
    static constexpr int kTileBase = 74;
    static constexpr uint32_t kCopingKind = 1;
    static constexpr uint32_t kTileKind = 3;
    static constexpr uint32_t kSlabKind = 10;
    static constexpr uint32_t kUpdatePriority = 0x08000000;
    static constexpr uint32_t kRenderPriority = 0x07000000;
    static constexpr CopingRowIds kCopingRows{36, 69, 70, 73, 84, 85, 71, 72, 83, 86, L"#9315"};

    // A pool the decking is cut around, with the frame of that pool's last rebuild.
    struct PoolStamp
    {
        ObjectHandle handle;
        uint32_t rebuildFrame = 0;
    };

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PoolDecking(const ObjectHandle& handle);
    PoolDecking() : PoolDecking(kNoHandle) {}
    ~PoolDecking() override;

    // ---- Object ----
    void Draw() override;
    void DrawPlanView(const RenderContext& context);
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override { ListProperties(props); }
    void ListProperties(PropList& rows) const;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrameLate() override { FrameUpdateLate(); }
    void DrawSnowBlocker() override { DrawShadow(); }
    void DrawPlanShadow(PlanShadows& shadows) override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    void Select(bool on) override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    std::wstring GetMaterialName() const;
    Box3 GetBounds3D() const override { return bounds; }
    Vec3 GetMovePivot() const override;
    void IntersectRay(PickQuery& query) override;
    void TakeShape(const Shape& shape, int classId) override { AssignShape(shape, classId, nullptr); }
    void AddToMaterialList() override;
    SurfaceTriangleList* GetAccentMeshes();
    SurfaceTriangleList* GetAccentSurface() override { return GetAccentMeshes(); }
    bool AddAccentLink(AccentLink* link) override;
    void FindAccentLinks(Object* accent, std::vector<AccentLink*>& out) const override;
    void RemoveAccentLinks(Object* accent);
    void RemoveAccent(Object* accent) override { RemoveAccentLinks(accent); }
    bool HasAccents() const override { return !accents.Empty(); }

    // ---- PoolDecking ----
    void InitFromDrawing(const std::vector<Vec3>& points, const std::vector<int>& pointTypes);
    void AssignShape(const Shape& shape, int sourceClassId, const PropList* table);
    float GetTopElevation() const { return topElevation; }
    // What the pools standing in it ask: the sampled outline (null before a rebuild) and the top.
    virtual const std::vector<Vec3>* SampledOutline() const
    {
        return m_outline.poly.points.empty() ? nullptr : &m_outline.poly.points;
    }
    virtual float TopElevation() const { return topElevation; }
    // The trimming check and the lazy build of the late frame step.
    void FrameUpdateLate();
    // The slab, its coping and tile band cut around the trimming pools, and the plan outlines;
    // with calculation also the area and perimeter with their highlights.
    void Build(bool withCalculation);
    // Area, perimeter and their highlights go; the panel's Information rows empty.
    void DiscardCalculation();
    // The kind the coping builder is asked for: a stored type outside 0..4 builds as None.
    uint32_t CopingTypeInUse() const { return CopingType <= 4 ? CopingType : 0; }

    ViewMaterial deckingMaterial;
    ViewMaterial copingMaterial;
    ObjectMaterial tileMaterial;
    Box3 bounds = kEmptyBox3;
    float Height = 2.0f;
    float topElevation = 0.0f;
    uint32_t CopingType = 1;
    float CopingLength = 16.0f;
    bool AutoTrim = true;
    std::vector<PoolStamp> trimmingPools;
    std::vector<std::vector<Vec3>> outerPlanOutline;
    std::vector<std::vector<Vec3>> copingPlanOutline;
    bool outerClosed = false;
    bool copingClosed = false;
    std::unique_ptr<WideLine> outlineRibbon;
    std::unique_ptr<WideLine> copingRibbon;
    // Calculation results: kept from "Calculate" or the material list until the next rebuild.
    float area = 0.0f;
    float perimeter = 0.0f;
    std::unique_ptr<WideLineRenderGeom> perimeterRibbon;
    std::vector<ModelMesh*> areaHighlight;
    SurfaceTriangleList accentSurface;
    AccentLinks accents;

private:
    void TakeDefaults(const PropList& table);
    void SetUpOutline();
    void MakePlanRibbons();

public:
    // Held once by the family's base; this class answers to the same names.
    using PoolOutlineObject::Translate;
};
