#pragma once

// A cross-section drawn in the plan (the profile) swept along an editable path whose points
// carry a height and a scale each. The solid starts at the profile's place; caps close the ends
// of a closed profile on an open path. Both outlines move together: the path takes the
// profile's transform at every rebuild.
#include "core/Box3.h"
#include "core/ResourceRef.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "objects/ObjectMaterial.h"
#include "shape/Shape.h"
#include "shape/kernels/SolidBooleanOp.h"

#include <memory>
#include <string>
#include <vector>

class Model;

class Loft : public Object
{
    SODWICK_CONTROL_CLASS(Loft, Object)
public:
    enum Rows { kTitleRow = 27, kMaterialGroupRow = 28, kMaterialRow = 29, kOptionsGroupRow = 38,
                kElevationRow = 39, kCapsRow = 40, kClosedRow = 41, kEditPointsRow = 42,
                kShapeOptionsRow = 43, kCurveTypeRow = 44, kPathGroupRow = 45, kPathClosedRow = 46,
                kPathEditPointsRow = 47, kPathCurveTypeRow = 48, kPathHeightRow = 49, kPathScaleRow = 50,
                kInfoGroupRow = 51, kTrianglesRow = 52 };
    // The path points' data channels.
    static constexpr int kHeightChannel = 0, kScaleChannel = 3;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr const wchar_t* kDefaultTexture = L"data\\retwall\\Stone76.jpg";

    explicit Loft(const ObjectHandle& handle);
    Loft() : Loft(kNoHandle) {}
    ~Loft() override;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    // A straight path from the profile's centre, three times its larger extent along +z, every
    // point at scale 100.
    void CreateDefaultPath();
    // A new loft from the drawing tool's points, with the class defaults.
    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed);

    // ---- The operation the class adds ----
    bool IsBooleanSolid(SolidBooleanOp operation, bool secondOperand) const;

    // ---- Object ----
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
    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    Rect2 GetViewRect() const override;
    std::wstring GetDetailText() const { return Material.texture; }
    // "Loft" and the texture.
    std::wstring Describe(int& nameId) const;
    std::wstring GetDescription(int& nameId) const override { return Describe(nameId); }
    Shape* GetShape() const override;
    bool HasEditableShape() const override { return GetShape() != nullptr; }
    bool IsEditingPath() const { return EditMode == 2; }
    // Point editing reaches the shape the id's slot names; selection, deletion and their undo
    // go to both shapes, each taking its own ids.
    bool IsSubObjectSelected(int id) const override;
    void ToggleSubObject(int id, bool on);
    void ToggleSubObjectSelected(int id, bool on) override { ToggleSubObject(id, on); }
    std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int id) const override;
    bool SetSubObjectInfo(const ShapeSubObjectInfo& record) override;
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;
    int InsertPoint(const Vec3& position, int edgeId, PointInsertRecord& record);
    void UndoInsertPoint(const PointInsertRecord& record);
    void DeletePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records);
    void ReinsertPoints(const std::vector<PointDeleteRecord>& records);
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override
    {
        return InsertPoint(position, edgeId, record);
    }
    void UndoInsertShapePoint(const PointInsertRecord& record) override { UndoInsertPoint(record); }
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override
    {
        DeletePoints(ids, records);
    }
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override { ReinsertPoints(records); }
    Vec3 GetSubObjectPosition(int id) const override;
    // One control point of the shape the id addresses, on the screen.
    Rect2 GetSubObjectViewRect(const RenderContext& view, int id) const;
    Rect2 GetSubObjectScreenRect(const RenderContext& view, int id) const override
    {
        return GetSubObjectViewRect(view, id);
    }
    Box3 GetBounds3D() const override { return Bounds; }
    // The profile's matrix is the placement; the path takes it at every rebuild.
    const Mat4& GetMatrixRef() const { return Profile.transform; }
    Mat4 GetTransform() const override { return GetMatrixRef(); }
    void GetPlacement(Mat4& out) const override { out = GetMatrixRef(); }
    void SetPlacement(const Mat4& base, const Mat4& transform) override;
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetBasePosition() const;
    Vec3 GetPosition() const override { return GetBasePosition(); }
    Vec3 GetMovePivot() const override { return GetBasePosition(); }
    bool CanChangeElevation() const override { return true; }
    void SetElevation(float value) override;
    void Translate(const Mat4& saved, const Vec3& start, const Vec3& offset, bool vertical = false,
                   bool snap = false) override;
    void ApplyTransform(const Mat4& matrix);
    void TransformShape(const Mat4& matrix) override { ApplyTransform(matrix); }
    void RayPick(PickQuery& query);
    void IntersectRay(PickQuery& query) override { RayPick(query); }
    void TakeShape(const Shape& shape, int /*classId*/) override { SetShape(shape, nullptr); }
    void SetShape(const Shape& shape, const PropList* defaults);
    void GetModels(std::vector<::Model*>& models) const override;
    unsigned GetItemCount() const override { return 1; }

    ::Model* GetModel() const;
    int CountTriangles() const;
    // The scale of each sampled path vertex: between its span's two points, never set (below 1)
    // as 100, at most 500; as fractions.
    static std::vector<float> PathScales(const Curve& curve, const std::vector<PolyVertexInfo>& records);

    mutable Shape Profile{0};
    mutable Shape Path{1};
    float Elevation = 0;
    bool AddCaps = true;
    int EditMode = 0;
    ResourceRef ModelRef;
    ObjectMaterial Material;
    Box3 Bounds = kEmptyBox3;
    float GroundElevation = 0;

private:
    Shape* ShapeOf(int id) const;
};
