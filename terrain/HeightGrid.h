#pragma once

#include <memory>

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "terrain/SculptorValues.h"
#include "terrain/GridSurface.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <string>
#include <vector>

class PropList;
class WideLine;

// A rotated rectangle on the ground whose control points, raised or lowered relative to the
// ground, add a smooth bump or dip to the terrain under it.
class HeightGrid : public Object
{
    SODWICK_CONTROL_CLASS(HeightGrid, Object)
public:
    static constexpr float kMinSide = 60.0f;
    static constexpr float kMaxSide = 6000.0f;
    static constexpr uint32_t kInitialPriority = 0x047FFFFF;
    static constexpr uint32_t kRenderPriority = 0x05000000;
    static constexpr const wchar_t* kDefaultLineStyle = sculptor::kLineStyle;

    // Point counts, smoothing and line style of new grids; the Height row sets the points after.
    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit HeightGrid(const ObjectHandle& handle);
    HeightGrid() : HeightGrid(kNoHandle) {}

    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    // extra: the undo data of the row (a GridSurfaceState for the point counts, the heights
    // for the Height row).
    void SetProperty(int id, const std::wstring& value, const std::vector<std::vector<uint8_t>>* extra);
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, std::vector<std::vector<uint8_t>>* extra) const;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void PrepareTerrainEffect() override;
    void BuildTerrainOffsets(const VertexRect& rect) override;
    void ApplyToTerrain(const VertexRect& rect) override;
    // The ground under the outline picks the object.
    void IntersectRay(PickQuery& query) override;
    // The outline's plan line; while selected the grid points and the outline.
    void Draw() override;
    // The outline's screen rectangle in the view asked about.
    Rect2 GetViewRect() const override;
    bool AffectsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return UpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    void SetUpdatePriority(uint32_t priority) override { UpdatePriority = priority; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return placement; }
    void TransformShape(const Mat4& matrix) override;
    void ListSubObjects(std::vector<int>& ids) const override;
    bool IsSubObjectSelected(int id) const override;
    void ToggleSubObjectSelected(int id, bool on) override;
    void ClearSubObjectSelection() override;
    // Single inner points are picked and moved up and down; the ground under them stays.
    void PickPoint(PickQuery& query) override;
    Vec3 GetSubObjectPosition(int id) const override;
    std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int id) const override;
    bool SetSubObjectInfo(const ShapeSubObjectInfo& record) override;
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles) override;

    void InitFromCorners(const Vec3& corner0, const Vec3& corner1);
    void UpdateMatrix();
    void BuildGeometry();
    // Drag steps from the values saved when the drag started.
    void Translate(const Vec3& basePosition, const Vec3& offset);
    void Rotate(const Vec3& pivot, const Vec3& basePosition, float baseAngle, float delta);
    void Scale(const Vec3& pivot, const Vec3& basePosition, const Vec3& baseScale, const Vec3& delta);
    // Writes the point's height (clamped); true when it changed, which marks the grid changed.
    bool SetPointHeight(int index, float height);

    Box3 bounds = kEmptyBox3;
    Mat4 placement = kIdentityMatrix;
    Vec3 Pos{0, 0, 0};
    float Width = 0.0f;
    float Length = 0.0f;
    float Angle = 0.0f;
    VertexRect offsetRect{0, 0, 0, 0};
    std::vector<float> offsets;
    Vec3 corners[4] = {};
    GridSurface surface;
    uint32_t UpdatePriority = kInitialPriority;
    std::wstring LineStyle = kDefaultLineStyle;
    // The outline in the line style, made again with the geometry.
    std::shared_ptr<WideLine> planLine;
    bool Smooth = true;
};
