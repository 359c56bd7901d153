#pragma once

#include "core/Box3.h"
#include "core/Vec2.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"
#include "terrain/SculptorValues.h"
#include "terrain/VertexRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;
class WideLine;

// Grades a strip of ground along a path: inside the strip outline the ground follows the centre
// line's point heights along the path and lies level across it; a taper band softens the edge.
class PathGrader : public Object
{
    SODWICK_CONTROL_CLASS(PathGrader, Object)
public:
    static constexpr uint32_t kInitialPriority = 0x047FFFFF;
    static constexpr float kBoundsMargin = 120.0f;
    static constexpr const wchar_t* kDefaultLineStyle = sculptor::kLineStyle;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    explicit PathGrader(const ObjectHandle& handle);
    PathGrader() : PathGrader(kNoHandle) {}
    ~PathGrader() override;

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
    Shape* GetShape() const override { return editMode == 2 ? &centreLine : &outline; }
    bool CanDragPointHeights() const override { return editMode == 2; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    void TransformShape(const Mat4& matrix) override;
    void IntersectRay(PickQuery& query) override;
    // The strip's styled line; on screen, selected or highlighted, the outline (or in edit mode
    // 2 the centre line) with its points and automatic dimensions.
    void Draw() override;
    // The outline's screen rectangle in the view asked about.
    Rect2 GetViewRect() const override;
    void TakeShape(const Shape& shape, int classId) override { InitFromShape(shape, classId, nullptr); }

    // A new grader from the drawn centre points and the strip outline around them, with the
    // class defaults.
    void InitFromStrip(const std::vector<Vec3>& centre, const std::vector<int>& centreTypes,
                       const std::vector<Vec3>& strip, const std::vector<int>& stripTypes);
    void InitFromShape(const Shape& shape, int value, const PropList* defaults);
    void ResetHeights(float height);
    void RebuildOutlines();
    void ComputeBounds();
    void DropTerrainEffect();
    void BuildTargets();
    void BuildWeights();
    // Smoothing passes of the weights for the taper.
    int WeightPasses() const;

    mutable Shape outline;
    mutable Shape centreLine;
    Box3 bounds = kEmptyBox3;
    std::wstring lineStyle = kDefaultLineStyle;
    uint32_t updatePriority = kInitialPriority;
    std::vector<float> targetHeights;
    std::vector<float> weights;
    float taper = 80.0f;
    VertexRect cellRect{0, 0, 0, 0};
    std::vector<uint8_t> insideMask;
    std::vector<Vec2> outlinePoints;
    std::vector<std::vector<Vec2>> outlinePolylines;
    int editMode = 0;
    bool selfIntersecting = false;
    std::shared_ptr<WideLine> planLine;

private:
    void TakeDefaults(const PropList& defaults);
};
