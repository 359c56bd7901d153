#pragma once

#include "core/Box3.h"
#include "core/Vec3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"
#include "core/LineStyle.h"
#include "shape/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PropList;
class RText;
class WideLine;

// A line along which the ground lies at one Elevation. All contour lines of a design together
// make the base surface of the terrain, so a contour shapes nothing by itself: every change marks
// the terrain changed instead. An outline under 6 inches across is a spot elevation.
class Contour : public Object
{
    SODWICK_CONTROL_CLASS(Contour, Object)
public:
    static constexpr uint32_t kRenderPriority = 0x04000000;
    static constexpr int kVersion = 101;
    static constexpr float kMaxElevation = 3600.0f;
    static constexpr float kSpotSize = 6.0f;
    static constexpr uint32_t kNameId = 7224;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    explicit Contour(const ObjectHandle& handle);
    Contour() : Contour(kNoHandle) {}
    ~Contour() override;

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value) override;
    void GetProperty(int id, std::wstring& value) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void MarkChanged(uint32_t bits) override;
    void OnRemoved() override;
    uint32_t GetRenderPriority() const override { return kRenderPriority; }
    Shape* GetShape() const override { return &outline; }
    Box3 GetBounds3D() const override { return bounds; }
    Mat4 GetTransform() const override { return outline.transform; }
    void SetTransform(const Mat4& matrix) override;
    void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void SetElevation(float value) override { Elevation = value; }
    // The line, cut around its label in the plan, and the label; the outline while selected or
    // highlighted.
    void Draw() override;
    // Hit along the resampled line within the pick radius.
    void IntersectRay(PickQuery& query) override;
    bool CanChangeElevation() const override { return true; }
    // The screen rectangle of the resampled line.
    Rect2 GetViewRect() const override;
    // The middle of the bounds in plan, at the line's Elevation.
    void GetCenterPoint(Vec3& point) const;

    // The class defaults, or any table of the same rows, applied to this contour.
    void ApplyDefaults(const PropList& defaults);
    // Copies the first curve of shape, drops the others, applies defaults when given.
    void InitFromShape(const Shape& shape, const PropList* defaults);
    // This line's samples (x, Elevation, z) inside box, each line taking the next group number;
    // a terrace adds its offset line as a further group.
    void CollectSurfacePoints(const Box3& box, std::vector<Vec3>& points, std::vector<int>& groups,
                              int& nextGroup) const;
    // The label value: the height in the chosen unit, or a bare whole number of feet or metres.
    std::wstring FormatLabelValue(float height) const;
    bool IsSpot() const { return spot; }
    const std::wstring& GetShownText() const { return shownText; }

    mutable Shape outline;
    Box3 bounds = kEmptyBox3;
    float Elevation = 0.0f;
    float TerraceHeight = 0.0f;
    LineStyle lineStyle;
    bool Terrace = false;
    bool RevTerrace = false;
    bool AddLabel = true;
    bool ShowUnits = true;
    std::unique_ptr<RText> labelText;
    float TextOffset = 0.0f;
    float TextHeight = 18.0f;
    Vec3 textAnchor{0, 0, 0};
    float labelWidth = 1.0f, labelHeight = 1.0f;
    float labelAngle = 0.0f;
    Vec3 labelCentre{0, 0, 0};
    bool spot = false;
    std::vector<Vec3> partBeforeGap, partAfterGap;
    int Units = 0;
    // The label as drawn ("<>" replaced) and the plan lines of the whole outline and of the two
    // parts beside the label's gap, made again with each rebuild.
    std::unique_ptr<RText> shownLabel;
    std::shared_ptr<WideLine> wholeLine, lineBeforeGap, lineAfterGap;

private:
    void MarkTerrainChanged();
    void LayoutLabel(const std::vector<Vec3>& line);

    std::wstring shownText;
};

// Orders contour lines by Elevation, lowest first.
bool CompareContourElevation(const Contour* a, const Contour* b);
