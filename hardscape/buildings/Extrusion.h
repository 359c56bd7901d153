#pragma once

// A drawn outline pulled straight up to a height, narrowed towards the top by a taper, closed
// by caps at the bottom and top when the outline is closed, and shaded smoothly across shallow
// corners. The outline is the placement: moving, turning and scaling the solid change the
// outline, the angles stay 0 and the plan position follows the outline's centre.
#include "hardscape/buildings/GeomObj.h"
#include "objects/ControlClass.h"
#include "shape/Shape.h"

class Extrusion : public GeomObj
{
    SODWICK_CONTROL_CLASS(Extrusion, GeomObj)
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
    void Draw() override;
    std::wstring Describe(int& nameId) const override;
    Shape* GetShape() const override { return &Outline; }
    Mat4 GetTransform() const override { return Outline.transform; }
    void GetPlacement(Mat4& out) const override { out = Outline.transform; }
    void SetPlacement(const Mat4& base, const Mat4& transform) override;
    void SetTransform(const Mat4& matrix) override;
    float GetRotation() const override { return 0.0f; }
    void Translate(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override;
    void Rotate(const Mat4& saved, const Vec3& pivot, const Vec3& start, float startHeading, float angle) override;
    void Scale(const Mat4& saved, const Vec3& centre, const Vec3& start, const Vec3& startValues,
               const Vec3& change) override;
    Vec3 GetScale() const override { return {1, 1, 1}; }
    void TransformShape(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    void TakeShape(const Shape& shape, int /*classId*/) override { SetShape(shape, nullptr); }
    void SetShape(const Shape& shape, const PropList* defaults);
    // Caps make it a closed solid.
    bool IsBooleanSolid(SolidBooleanOp, bool) const override { return AddCaps; }

    bool IsClosed() const;
    // The triangles of the model as the Triangles row counts them.
    int CountTriangles() const;

    mutable Shape Outline{0};
    float Height = 12;
    float Taper = 0;
    bool AddCaps = true;
    bool Smooth = true;
};
