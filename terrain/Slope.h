#pragma once

#include <memory>

#include "core/Box3.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "terrain/SculptorValues.h"
#include "shape/Shape.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PropList;
class WideLine;

// Raises the ground on one side of a base curve: a linear climb by Rise across a strip of width
// Run, and Rise everywhere beyond it. Rise and Run are per point (data channels 0 and 1).
class Slope : public Object
{
    SODWICK_CONTROL_CLASS(Slope, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x03000000;
    static constexpr uint32_t kRenderPriority = 0x05000000;
    static constexpr int kRiseChannel = 0;
    static constexpr int kRunChannel = 1;
    static constexpr float kMaxRise = 3600.0f;
    static constexpr float kMinRun = 12.0f;
    static constexpr float kMaxRun = 36000.0f;
    static constexpr float kDefaultRise = 120.0f;
    static constexpr const wchar_t* kDefaultLineStyle = sculptor::kLineStyle;

    // Rise and line style of new slopes.
    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit Slope(const ObjectHandle& handle);
    Slope() : Slope(kNoHandle) {}

    void Notify(int code) override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void PrepareTerrainEffect() override;
    void BuildTerrainOffsets(const VertexRect& rect) override;
    void ApplyToTerrain(const VertexRect& rect) override;
    // The ground under the outline picks the object.
    void IntersectRay(PickQuery& query) override;
    // The face outline's plan line; while selected its edges, points and climb arrows.
    void Draw() override;
    // The face outline's screen rectangle in the view asked about.
    Rect2 GetViewRect() const override;
    bool AffectsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    Shape* GetShape() const override { return &baseShape; }
    Box3 GetBounds3D() const override { return affectedBounds; }
    Mat4 GetTransform() const override { return baseShape.transform; }
    void SetTransform(const Mat4& matrix) override;
    void TransformShape(const Mat4& matrix) override;
    bool CanRoundCorners() const override { return false; }
    bool CanBevelCorners() const override { return false; }

    void InitFromDrag(const Vec3& start, const Vec3& end);
    void BuildGeometry();
    void BuildOffsetGrid();
    // The text of the Angle (18) and Grade (19) rows; empty when Rise or Run differ.
    std::wstring GetAngleText() const;
    std::wstring GetGradeText() const;

    mutable Shape baseShape;
    Box3 affectedBounds = kEmptyBox3;
    std::vector<float> offsetGrid;
    VertexRect cellRect{0, 0, 0, 0};
    float farDistance = 0.0f;
    std::vector<Vec3> affectedOutline, faceOutline, topEdge, baseLine, farEdge;
    std::vector<std::pair<Vec3, Vec3>> arrows;
    std::wstring lineStyle = kDefaultLineStyle;
    // The face outline in the line style, made again with the geometry.
    std::shared_ptr<WideLine> planLine;
    float rise = kDefaultRise;  // Rise of new slopes (the class default)

private:
    // The value shared by every point's channel; false when they differ or there is none.
    bool CommonData(int channel, float& value) const;
};
