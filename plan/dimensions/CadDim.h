#pragma once

// The linear dimension of the plan: two measured points, a dimension line at an offset parallel
// to them, two extension lines, an arrow head at each end and a label that shows the length.
// Everything drawn is worked out by Rebuild; drawing only submits it.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/dimensions/PlanDimension.h"

#include <cstdint>
#include <memory>
#include <vector>

class PropList;

class CadDim : public PlanDimension
{
    SODWICK_CONTROL_CLASS(CadDim, CadObject)
public:
    static constexpr int kCommandId = 1588;
    static constexpr int kToggleRow = 16;
    static constexpr int kArrowStyleRow = 13, kArrowSizeRow = 14;
    enum Align : int32_t { AlignInline = 0, AlignAbove = 1, AlignBelow = 2, AlignHorizontal = 3 };

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit CadDim(const ObjectHandle& handle);
    CadDim() : CadDim(kNoHandle) {}
    ~CadDim() override;

    // A new dimension from the class defaults through exactly four world points: the two
    // measured points with the two ends of the dimension line between them.
    void Setup(const std::vector<Vec3>& points);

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
    // The moved point is snapped by the next rebuild rather than by the move.
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;

    // The four world points of the first curve; false when the shape holds fewer.
    bool GetPoints(Vec3 out[4]) const;

    // Saved, beside the shape, arrow, line and label fields of every plan dimension.
    float TextOffset = 0.0f; // percent of the free half-length
    float Len0 = 0.0f, Len1 = 0.0f;
    // Derived by Rebuild.
    Mat4 ArrowTransforms[2] = {kIdentityMatrix, kIdentityMatrix};
    // How the label was placed by the last rebuild (the alignment after a tight fit).
    int32_t PlacedAlign = AlignInline;
    bool ArrowsFlipped = false;

protected:
    float* LabelOffset() override { return &TextOffset; }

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
