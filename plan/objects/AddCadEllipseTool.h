#pragma once

// Draws a plan ellipse from its centre and a corner of its box, or from two corners; with Shift
// a circle or a square box.
#include "core/Box3.h"
#include "plan/objects/AddCadShapeTool.h"

class AddCadEllipseTool : public AddCadShapeTool
{
public:
    AddCadEllipseTool() : AddCadShapeTool(107, 1582, 719) {}

    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    bool AllowsConstraint() const override { return false; }
    bool AllowsRelativeSnaps() const override { return false; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void PointAdded() override { FinishOutline(false); }
    void FinishOutline(bool closed) override;
    void DrawOutline(Shape& shape, const std::vector<Vec3>& pts) override;
    void UpdateRulerMarkers() override;

    // The ellipse's box of the first two points (Shift taken live); sets centre and size.
    bool EllipseBox(const std::vector<Vec3>& pts, bool square, Box3& box);
    // The sampled closed outline of that box's ellipse.
    std::vector<Vec3> MakeOutline(const std::vector<Vec3>& pts);

    bool centreMode = true;
    Vec3 centre{0, 0, 0};
    Vec3 size{0, 0, 0};
    std::vector<Vec3> lastOutline;

protected:
    std::unique_ptr<CadShapePropDlg> NewDefaultsPanel() const override;
};
