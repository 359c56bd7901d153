#pragma once

// The 3D dimension: an open polyline of straight segments measured with arrow heads at both ends
// of every segment and the length of each written beside it, standing a chosen height above the
// highest ground under its vertices, with extension lines up from the ground at every vertex so
// that it reads in the perspective view as well as in the plan.
#include "core/Box3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PropList;

class Dimension : public Object
{
    SODWICK_CONTROL_CLASS(Dimension, Object)
public:
    static constexpr int kVersion = 101;
    static constexpr int kToggleRow = 17;
    static constexpr int kCurveCommandsRow = 19;
    static constexpr float kMaxElevation = 1200.0f;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit Dimension(const ObjectHandle& handle);
    Dimension() : Dimension(kNoHandle) {}
    ~Dimension() override;

    void Draw() override;
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    Rect2 GetViewRect() const override;
    std::wstring GetDescription(int& nameId) const override;
    Shape* GetShape() const override { return &shape; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return shape.transform; }
    void SetTransform(const Mat4& matrix) override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    bool CanChangeElevation() const override { return true; }
    void TransformShape(const Mat4& matrix) override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override { Pick(query); }
    // The ray pick along the dimension's sampled line and its vertical extension lines.
    void Pick(PickQuery& query);
    void TakeShape(const Shape& source, int classId) override;

    // The outline from the creation tool: one open curve of Line points through the points, with
    // the colours, elevation and walkthrough choice of the class table.
    void InitFromPoints(const std::vector<Vec3>& points);
    void Setup(const std::vector<Vec3>& points) { InitFromPoints(points); }

    // Where one line end's arrow head goes: from its base, inset along the segment, to its tip.
    struct ArrowHeadPlace
    {
        Vec3 base;
        Vec3 tip;
    };
    // Two heads per segment longer than twice the inset, none on shorter ones.
    static std::vector<ArrowHeadPlace> ArrowHeadsOf(const std::vector<Vec3>& points, float inset);
    // The plan line's width and the arrow inset: fixed on the screen in the plan views, fixed on
    // paper while printing, a fixed world inset in perspective.
    struct DrawMeasures
    {
        float width;
        float inset;
    };
    static DrawMeasures MeasuresFor(bool perspective, bool printing, float dpi, float printLineWidth,
                                    float pixelSize);
    // Whether a render of that purpose shows the dimension.
    bool ShownIn(bool perspective, uint32_t purpose, bool printing, bool walkthrough) const;

    mutable Shape shape;
    uint32_t lineColor = 0xFF00FFFFu;
    uint32_t textColor = 0xFFFFFFFFu;
    float elevation = 48.0f;
    Box3 bounds = kEmptyBox3;
    std::vector<Vec3> groundPoints;
    std::vector<Vec3> topPoints;
    bool showInWalkthrough = false;
};
