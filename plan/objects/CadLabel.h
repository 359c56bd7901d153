#pragma once

// The callout label of the plan: a leader line through the placed points, an arrow head at its
// first point and a rich text centred on its last one, optionally inside an outline with a
// translucent fill. Everything drawn is worked out by Rebuild; drawing only submits it.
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
#include <string>
#include <vector>

class PropList;
class RText;
class WideLine;
struct CurvePoint;
struct ModelMesh;

class CadLabel : public CadObject
{
    SODWICK_CONTROL_CLASS(CadLabel, CadObject)
public:
    static constexpr int kVersion = 100;
    static constexpr int kToggleRow = 16;
    static constexpr int kCurveTypeRow = 17;
    static constexpr int kArrowStyleRow = 13;
    static constexpr int kArrowSizeRow = 14;
    // TextOutline values.
    enum Outline : int32_t { OutlineNone = 0, OutlineRectangle = 1, OutlineRoundedRectangle = 2, OutlineCircle = 3 };

    static PropList& DefaultProps();
    static void InitDefaultProps();
    // The control points of an outline kind around a plan box (at height 0); none for a kind
    // outside 0..3. The plant label draws the same outlines.
    static std::vector<CurvePoint> OutlinePoints(int32_t outline, const Box3& box);

    explicit CadLabel(const ObjectHandle& handle);
    CadLabel() : CadLabel(kNoHandle) {}
    ~CadLabel() override;

    // A new label from its rows (the class defaults or a tool's panel) through the points; a null
    // text reads "Text".
    void Setup(const std::vector<Vec3>& points, const std::vector<int>& types, const std::wstring* text,
               const PropList& rows);

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    // The fill casts a plan drop shadow only while it is mostly opaque.
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return Bounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    // TextAngle in radians.
    float GetRotation() const override;
    // The text turns with the leader, keeping its angle to it.
    void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change) override;
    // A mirror swaps left and right text alignment.
    void TransformShape(const Mat4& matrix) override;
    bool CanOffsetShape() const override { return false; }
    // Only selection picks in the plan view.
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;

    // Saved.
    mutable Shape shape;
    int32_t ArrowIndex = 1;
    float ArrowSize = 24.0f;
    LineStyle lineStyle;
    std::unique_ptr<RText> Text;
    float TextAngle = 0.0f;   // degrees
    float TextHeight = 36.0f; // inches
    int32_t TextOutline = OutlineNone;
    float TextPadding = 20.0f; // percent of TextHeight
    uint32_t FillColor = 0xFFFFFFFFu;
    float FillTransp = 100.0f; // percent; 100 is no fill
    // Derived by Rebuild.
    Vec3 TextAnchor = {0, 0, 0};
    Mat4 ArrowTransform = kIdentityMatrix;
    Poly TextBox;
    Poly LeaderLine;
    ModelMesh* FillMesh = nullptr;
    Box3 Bounds = kEmptyBox3;

private:
    void FreeFill();

    // The line ribbons of the text box and the leader, built on their first drawing.
    std::unique_ptr<WideLine> m_boxLine;
    std::unique_ptr<WideLine> m_leaderLine;
};
