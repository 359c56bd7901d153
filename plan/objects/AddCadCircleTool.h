#pragma once

// Draws a plan circle at height 0: from its centre and a point on it, from two points of a
// diameter, or through three points, as the defaults choose.
#include "core/Box3.h"
#include "plan/objects/AddCadShapeTool.h"

class AddCadCircleTool : public AddCadShapeTool
{
public:
    AddCadCircleTool() : AddCadShapeTool(108, 1597, 718) {}

    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    bool AllowsConstraint() const override { return false; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void PointAdded() override { FinishOutline(false); }
    void FinishOutline(bool closed) override;
    void DrawOutline(Shape& shape, const std::vector<Vec3>& pts) override;
    void UpdateRulerMarkers() override;

    // The sampled closed outline of the points' circle in the current mode; empty for none.
    std::vector<Vec3> MakeOutline(const std::vector<Vec3>& pts);
    // The plan square the circle of the points is inscribed in; false when there is none.
    bool CircleBox(const std::vector<Vec3>& pts, Box3& box);

    int mode = 0; // 0 centre and radius, 1 two points, 2 three points

protected:
    std::unique_ptr<CadShapePropDlg> NewDefaultsPanel() const override;

private:
    void ReadMode();
};
