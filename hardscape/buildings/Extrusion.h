#pragma once

// A drawn outline pulled straight up to a height, narrowed towards the top by a taper, closed
// by caps at the bottom and top when the outline is closed, and shaded smoothly across shallow
// corners. The outline is the placement: moving, turning and scaling the solid change the
// outline, the angles stay 0 and the plan position follows the outline's centre.
#include "hardscape/buildings/ProfileSolid.h"
#include "objects/ControlClass.h"

class Extrusion : public ProfileSolid
{
    SODWICK_CONTROL_CLASS(Extrusion, ProfileSolid)
public:
    enum Rows { kHeightRow = 28, kTaperRow = 29, kCapsRow = 30, kSmoothRow = 31, kClosedRow = 32,
                kEditPointsRow = 33, kShapeOptionsRow = 34, kCurveTypeRow = 35, kInfoGroupRow = 36,
                kTrianglesRow = 37 };
    // 49 degrees: walls meeting at less than this share their normals.
    static constexpr float kSmoothingAngle = 0.85521131f;

    explicit Extrusion(const ObjectHandle& handle);
    Extrusion() : Extrusion(kNoHandle) {}

    static void InitDefaultProps();
    static PropList& DefaultProps();

    // A new extrusion from the drawing tool's points, with the class defaults.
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
    void Draw() override { DrawModelAndOutline(); }
    std::wstring Describe(int& nameId) const override { return DescribeDetail(1561, nameId); }
    // The outline is the placement: the transform tools save and restore its matrix.
    Shape* GetShape() const override { return &Outline; }
    const Mat4& GetMatrixRef() const { return Outline.transform; }
    Mat4 GetTransform() const override { return GetMatrixRef(); }
    void GetPlacement(Mat4& out) const override { out = GetMatrixRef(); }
    // The turn lives in the outline: a rotation always starts from 0.
    float GetHeading() const { return 0.0f; }
    float GetRotation() const override { return GetHeading(); }
    void Translate(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override { MoveOutline(saved, start, offset, vertical, snap); }
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startHeading, float angle) override;
    // Only the outline's x and z scale: the height stays.
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& /*start*/, const Vec3& startValues,
               const Vec3& change) override { ScaleOutline(saved, centre, startValues + change); }
    void TransformShape(const Mat4& matrix) override;
    void RayPick(PickQuery& query) { PickOutlineAndModel(query); }
    void IntersectRay(PickQuery& query) override { RayPick(query); }
    void SetShape(const Shape& shape, const PropList* defaults) { CopyOutline(shape, defaults); }
    void TakeShape(const Shape& shape, int /*classId*/) override { SetShape(shape, nullptr); }
    // Caps make it a closed solid.
    // An outline read without curves builds nothing: no solid, whatever its caps say.
    bool IsBooleanSolid(SolidBooleanOp, bool) const override { return AddCaps && !Outline.curves.empty(); }


    float Height = 12;
    float Taper = 0;
    bool AddCaps = true;
    bool Smooth = true;
};
