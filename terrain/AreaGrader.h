#pragma once

#include <memory>

#include "core/Box3.h"
#include "core/Vec2.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "terrain/SculptorValues.h"
#include "shape/Shape.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <string>
#include <vector>

// Grades the ground inside a closed outline to a plane (level at Height, or fitted to the
// ground along the outline and raised by Height), fading out over a taper band around it.
class PropList;
class WideLine;

class AreaGrader : public Object
{
    SODWICK_CONTROL_CLASS(AreaGrader, Object)
public:
    static constexpr uint32_t kInitialPriority = 0x047FFFFF;
    static constexpr const wchar_t* kDefaultLineStyle = sculptor::kLineStyle;

    // Amount, Level, Height, taper, line style and point type of new graders.
    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit AreaGrader(const ObjectHandle& handle);
    AreaGrader() : AreaGrader(kNoHandle) {}
    ~AreaGrader() override;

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
    bool AffectsTerrain() const override { return true; }
    uint32_t GetUpdatePriority() const override { return updatePriority; }
    void SetUpdatePriority(uint32_t priority) override { updatePriority = priority; }
    Shape* GetShape() const override { return &outline; }
    Box3 GetBounds3D() const override { return gradingBounds; }
    Mat4 GetTransform() const override { return outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    // The ground under the outline picks the object.
    void IntersectRay(PickQuery& query) override;
    // The plan line; while selected or highlighted the outline, its points while edited.
    void Draw() override;
    // The outline's screen rectangle in the view asked about.
    Rect2 GetViewRect() const override;

    void InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types);
    // Turns a ready outline into this grader, closed; with a defaults list given, the settings
    // are those of new graders and the line style that of the list.
    void InitFromShape(const Shape& shape, int value, const PropList* defaults);
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }
    void RebuildOutline();
    void ComputeGradingBounds();
    void DropTerrainEffect();
    // Amount, Height, taper and Level of new graders; the line style from the given list.
    void TakeClassDefaults(const PropList& styleSource);

    mutable Shape outline;
    Box3 gradingBounds = kEmptyBox3;
    uint32_t updatePriority = kInitialPriority;
    float amount = 100.0f;
    bool level = true;
    float height = 0.0f;
    float taper = 80.0f;
    std::wstring lineStyle = kDefaultLineStyle;
    float taperStart = 16.0f;
    float taperEnd = 128.0f;
    bool expandTaperArea = false;
    std::vector<float> targetHeights;
    std::vector<float> weights;
    VertexRect cellRect{0, 0, 0, 0};
    std::vector<uint8_t> insideMask;
    std::vector<Vec2> outlinePoints;
    std::vector<std::vector<Vec2>> outlinePolylines;
    bool selfIntersecting = false;
    // The outline in the line style, made again after each rebuild of the outline.
    std::shared_ptr<WideLine> planLine;
};
