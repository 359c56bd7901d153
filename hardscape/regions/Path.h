#pragma once

#include "hardscape/regions/Region.h"
#include "objects/ControlClass.h"

// A walkway: a region drawn from a centre line and a width whose paving may run along a curve
// of its own, the direction curve (shape slot 1), instead of the plan orientation. With the
// custom direction on, a band of DirWidth along that curve, cut to the outline and draped on the
// ground, carries the surface material.
class Path : public Region
{
    SODWICK_CONTROL_CLASS(Path, Region)
public:
    static constexpr int kPathVersion = 301;
    static constexpr const wchar_t* kDefaultPaver = L"data\\region\\paver138.jpg";
    static constexpr const wchar_t* kPathFolders =
        L"#material,data\\region\\,data\\path\\surface,data\\retwall\\,data\\washes\\,data\\hatch\\";
    static constexpr float kMaxDirWidth = 600.0f;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Path(const ObjectHandle& handle);
    Path() : Path(kNoHandle) {}
    ~Path() override;

    // ---- Object ----
    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void ListProperties(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override;
    std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int id) const override;
    void ToggleSubObjectSelected(int id, bool on) override;
    bool SetSubObjectInfo(const ShapeSubObjectInfo& record) override;
    Vec3 GetSubObjectPosition(int id) const override;
    bool IsSubObjectSelected(int id) const override;
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override;
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;
    void SetTransform(const Mat4& matrix) override;
    void TransformShape(const Mat4& matrix) override;
    Rect2 GetSubObjectScreenRect(const RenderContext& view, int id) const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void AddToMaterialList() override;

    // ---- Path ----
    void InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults);
    // The direction curve becomes a straight Spline line across the box at its middle, in +x.
    void ResetDirectionLine(const Box3& box);
    void BuildDirectionSurface(bool force);
    // The two edges of the direction band (lineA, lineB, point i facing point i), its corner
    // flags and whether it closes; false when the curve gives no band.
    bool PrepareDirectionBand(std::vector<Vec3>& lineA, std::vector<Vec3>& lineB, std::vector<uint8_t>& corners,
                              bool& closed);
    // The band lofted between the two edges and cut to the outline, as new meshes the caller
    // owns (none when nothing is left).
    void LoftDirectionBand(const std::vector<Vec3>& lineA, const std::vector<Vec3>& lineB,
                           const std::vector<uint8_t>& corners, bool closed, std::vector<ModelMesh*>& out);

    Shape& DirectionCurve() const { return m_direction; }
    // The shape an id's slot names: the direction curve for slot 1, else the outline.
    Shape& ShapeOf(int id) const;
    bool DirectionClosed() const;

    float DirWidth = 36.0f;
    bool UseDir = true;
    std::vector<std::unique_ptr<Poly>> directionOutlines;

private:
    mutable Shape m_direction{1};
};
