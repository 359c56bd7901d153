#pragma once

// A drawn profile revolved about a horizontal axis that lies in the plan beside it: a half turn
// stands an arch or a half solid on the ground, a full turn makes a ring around the axis. Like
// the extrusion, the profile is the placement; the axis turns with it.
#include "hardscape/buildings/ProfileSolid.h"
#include "objects/ControlClass.h"

class Lathe : public ProfileSolid
{
    SODWICK_CONTROL_CLASS(Lathe, ProfileSolid)
public:
    enum Rows { kSidesRow = 28, kSweepRow = 29, kAxisOffsetRow = 30, kCapsRow = 31, kSmoothRow = 32,
                kClosedRow = 33, kEditPointsRow = 34, kShapeOptionsRow = 35, kCurveTypeRow = 36,
                kInfoGroupRow = 37, kTrianglesRow = 38 };
    // The steps a ring is built with, whatever a file asks for.
    static constexpr int kMinSides = 3, kMaxSides = 60;

    explicit Lathe(const ObjectHandle& handle);
    Lathe() : Lathe(kNoHandle) {}

    static void InitDefaultProps();
    static PropList& DefaultProps();

    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& text) override { SetProperty(id, text, nullptr); }
    void GetProperty(int id, std::wstring& text) const override { GetProperty(id, text, nullptr); }
    void SetProperty(int id, const std::wstring& text, const PropUndoData* undo) override;
    void GetProperty(int id, std::wstring& text, PropUndoData* undo) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void Draw() override;
    std::wstring Describe(int& nameId) const override { return DescribeDetail(1562, nameId); }
    // The profile is the placement, as for the extrusion.
    Shape* GetShape() const override { return &Outline; }
    const Mat4& GetMatrixRef() const { return Outline.transform; }
    Mat4 GetTransform() const override { return GetMatrixRef(); }
    void GetPlacement(Mat4& out) const override { out = GetMatrixRef(); }
    // The heading of a lathe is its axis direction.
    float GetHeading() const { return AxisAngle; }
    float GetRotation() const override { return GetHeading(); }
    void Translate(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override { MoveOutline(saved, start, offset, vertical, snap); }
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startHeading, float angle) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& /*start*/, const Vec3& startValues,
               const Vec3& change) override { ScaleOutline(saved, centre, startValues + change); }
    // The design's mirror: the profile and the axis direction follow the matrix, and the axis
    // goes to the other side of the profile.
    void ApplyTransform(const Mat4& matrix);
    void TransformShape(const Mat4& matrix) override { ApplyTransform(matrix); }
    void RayPick(PickQuery& query) { PickOutlineAndModel(query); }
    void IntersectRay(PickQuery& query) override { RayPick(query); }
    void SetShape(const Shape& shape, const PropList* defaults) { CopyOutline(shape, defaults); }
    void TakeShape(const Shape& shape, int /*classId*/) override { SetShape(shape, nullptr); }
    bool IsBooleanSolid(SolidBooleanOp operation, bool secondOperand) const override;

    // The steps the ring is built with.
    int MeshSides() const;
    bool IsFullTurn() const;

    int NumSides = 24;
    float SweepAngle = 360;
    float AxisOffset = 12;
    float AxisAngle = 0;
    bool AddCaps = true;
    bool Smooth = true;
    bool LatheMirror = false;
    // The axis's two ends, 18 in beyond the profile, at the ground; set by Rebuild.
    std::vector<Vec3> AxisLine;
};
