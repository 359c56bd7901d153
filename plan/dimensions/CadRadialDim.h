#pragma once

// The radius of a circle or arc in the plan: the centre, a point on the circle and the label
// point. The arrow sits on the circle point and points along the leader towards the label;
// dragging the circle point onto another outline's arc takes that arc's centre.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/dimensions/PlanDimension.h"
#include "shape/ShapeSubObjectInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

class PropList;
class SnapEngine;

// The edit record of a radial dimension's point: for the circle point also the centre, which an
// arc snapped during the drag replaces.
class CRDSubObjectInfo : public ShapeSubObjectInfo
{
public:
    CurvePoint CenterPoint;
};

class CadRadialDim : public PlanDimension
{
    SODWICK_CONTROL_CLASS(CadRadialDim, CadObject)
public:
    static constexpr int kCommandId = 1589;
    static constexpr int kToggleRow = 18;
    enum Align : int32_t { AlignInline = 0, AlignHorizontal = 1 };

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadRadialDim(const ObjectHandle& handle);
    CadRadialDim() : CadRadialDim(kNoHandle) {}
    ~CadRadialDim() override;

    // A new dimension from the class defaults.
    void Setup(const Vec3& centre, const Vec3& circlePoint, const Vec3& textPoint);
    // The three world points; any of them may be left out.
    void GetPoints(Vec3* centre, Vec3* circlePoint, Vec3* textPoint) const;

    void DrawPlan() override;
    // Picked and named on hovering as every plan dimension is.
    using PlanDimension::AcceptsPick;
    using PlanDimension::GetHoverInfo;
    using PlanDimension::Pick;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int id) const override;
    bool SetSubObjectInfo(const ShapeSubObjectInfo& record) override;
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;
    void SnapSubObject(ShapeSubObjectInfo& record, SnapEngine& engine) override;
    bool CanDeletePoints(const std::vector<int>& ids) const override { (void)ids; return false; }
    bool CanSplitAt(int id) const override { (void)id; return false; }
    bool CanConnect(int id, const Object* other, int otherId) const override
    {
        (void)id, (void)other, (void)otherId;
        return false;
    }
    void CollectArcs(std::vector<struct ArcRecord>& arcs) override { (void)arcs; }

    // Saved, beside the shape, arrow, line and label fields of every plan dimension.
    bool ShowCenterMark = true;
    bool ShowRadiusLine = true;
    // Derived by Rebuild.
    Mat4 ArrowTransform = kIdentityMatrix;
    // The leader as pairs of points, each pair one segment.
    std::vector<Vec3> Leader;
    bool ArrowFlipped = false;

private:
    // The circle point is the one selected part: the centre rules of the drag apply.
    bool CirclePointAlone(int32_t id) const;

public:
    // Held once by the family's base; this class answers to the same names.
    using PlanDimension::GetShape;
    using PlanDimension::GetTransform;
    using PlanDimension::GetViewRect;
    using PlanDimension::InsertShapePoint;
    using PlanDimension::Notify;
    using PlanDimension::SetTransform;
    using PlanDimension::TransformShape;

protected:
    // Held once by the family's base; this class answers to the same name.
    using PlanDimension::ClearLines;
};
