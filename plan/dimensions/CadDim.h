#pragma once

// The linear dimension of the plan: two measured points, a dimension line at an offset parallel
// to them, two extension lines, an arrow head at each end and a label that shows the length.
// Everything drawn is worked out by Rebuild; drawing only submits it.
#include "core/Box3.h"
#include "core/LineStyle.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "plan/objects/CadObject.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <vector>

class PropList;
class RText;
class WideLine;

class CadDim : public CadObject
{
    SODWICK_CONTROL_CLASS(CadDim, CadObject)
public:
    static constexpr int kVersion = 100;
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

    void Draw() override;
    // The unit system was switched (code 2): the value is formatted again.
    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return Bounds; }
    // A dimension always has its four points.
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    // The moved point is snapped by the next rebuild rather than by the move.
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void TransformShape(const Mat4& matrix) override;
    bool CanOffsetShape() const override { return false; }
    // Selection picks in the plan view only: the drawing tools' point picks pass through.
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;

    // The four world points of the first curve; false when the shape holds fewer.
    bool GetPoints(Vec3 out[4]) const;

    // Saved.
    mutable Shape shape;
    int32_t ArrowIndex = 1;
    float ArrowSize = 24.0f;
    std::unique_ptr<RText> Text;
    LineStyle lineStyle;
    int32_t TextAlign = AlignAbove;
    float TextOffset = 0.0f;  // percent of the free half-length
    float TextHeight = 36.0f; // inches
    float Len0 = 0.0f, Len1 = 0.0f;
    int32_t Units = 0;
    // Derived by Rebuild.
    std::unique_ptr<RText> DisplayText;
    Vec3 TextAnchor = {0, 0, 0};
    float TextAngle = 0.0f; // radians
    Mat4 ArrowTransforms[2] = {kIdentityMatrix, kIdentityMatrix};
    Poly TextBox;
    std::vector<std::unique_ptr<WideLine>> Lines;
    Box3 Bounds = kEmptyBox3;
    // How the label was placed by the last rebuild (the alignment after a tight fit).
    int32_t PlacedAlign = AlignInline;
    bool ArrowsFlipped = false;

private:
    void ClearLines();
};
