#pragma once

#include "core/Box3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"
#include "water/features/WaterList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PersistStream;
class PlanShapeRenderGeom;
class PropList;
struct PickQuery;

// Pool water on its own: a closed outline filled with an animated pool surface, for pools and
// spas modelled without the pool object.
class PoolWater : public Object
{
    SODWICK_CONTROL_CLASS(PoolWater, Object)
public:
    static constexpr int kVersion = 100;
    static constexpr int kNameId = 9996;
    static constexpr int kMaxWaterEffect = 5;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr uint32_t kAbsoluteElevation = 0x400;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PoolWater(const ObjectHandle& handle);
    PoolWater() : PoolWater(kNoHandle) {}
    ~PoolWater() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void UpdateFrameLate() override { water.UpdateBuffers(); }
    void DrawWaterMask() override { water.DrawMasks(); }
    bool HasWaterMask() const override { return water.HasMask(); }
    WaterList* GetWaterList() override { return &water; }
    WaterList* GetWaterElements() const override { return const_cast<WaterList*>(&water); }
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    int GetChangeReach() const override { return 3; }
    Shape* GetShape() const override { return &m_outline; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return m_outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    bool IsPickable(const PickQuery& query) const override { return AcceptsPick(query); }
    void IntersectRay(PickQuery& query) override;
    void TakeShape(const Shape& shape, int classId) override { AssignShape(shape, classId, nullptr); }
    void AddToMaterialList() override;

    // ---- Pool water ----
    bool AcceptsPick(const PickQuery& query) const;
    void InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& pointTypes);
    void AssignShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    // The effect a build uses: a stored value out of the list's range is kept but builds
    // "No water" rather than indexing past the effect tables.
    int WaterEffectInUse() const;
    // The plan fill's colour (red in the low byte, alpha in the high one).
    uint32_t PlanFillColour() const;
    Shape& Outline() const { return m_outline; }

    float elevation = 1.0f;
    float waterElevation = 0.0f;
    Box3 bounds = kEmptyBox3;
    uint32_t waterColor = 0xFFFFFFFFu;
    int waterEffect = 2;
    bool addSteam = false;
    WaterList water;
    std::unique_ptr<PlanShapeRenderGeom> planFill;

private:
    void ApplyDefaults(const PropList& table);

    mutable Shape m_outline{0};
};
