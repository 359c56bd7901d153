#pragma once

// Draws a plan pie: an arc closed through its centre, from three clicks in the arc's two modes
// (in three-point mode the arc runs from the first click to the third through the second).
#include "plan/objects/AddCadArcTool.h"

class AddCadPieTool : public AddCadArcTool
{
public:
    AddCadPieTool() : AddCadArcTool(109, 1585, 722) {}

    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void FinishOutline(bool closed) override;
    // The pie's rubber band shows the centre's leg only in centre mode.
    bool DrawsLeg() const override { return centreMode; }

    std::vector<CurvePoint> MakeThreePointPie(const std::vector<Vec3>& pts);
    std::vector<CurvePoint> MakeCentrePie(std::vector<Vec3>& pts, bool tracking);

protected:
    std::unique_ptr<CadShapePropDlg> NewDefaultsPanel() const override;

private:
    std::vector<CurvePoint> PiePoints(std::vector<Vec3>& pts, bool tracking);
    // The arc's ends made sharp and the centre added.
    std::vector<CurvePoint> ClosePie(const Vec3& c, float r, float s, float e);
};
