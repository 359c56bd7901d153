#pragma once

// Draws an open plan arc of three clicks: in centre mode the centre, the start and the end
// direction (which side it runs is tracked from how the cursor turned); in three-point mode the
// start, the end and a point the arc passes through.
#include "plan/objects/AddCadShapeTool.h"

class AddCadArcTool : public AddCadShapeTool
{
public:
    AddCadArcTool() : AddCadArcTool(106, 1581, 717) {}

    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    bool AllowsRelativeSnaps() const override { return points.size() == 1; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void PointAdded() override { FinishOutline(false); }
    void FinishOutline(bool closed) override;
    void DrawOutline(Shape& shape, const std::vector<Vec3>& pts) override;
    // Whether the rubber band draws the line from the centre to the cursor.
    virtual bool DrawsLeg() const { return true; }

    // The arc's angles of three points in the stored mode: false when they give none. tracking
    // lets a centre-mode preview follow the cursor's turn; cursor, when given, is moved onto
    // the circle.
    bool ArcAngles(const Vec3& p0, const Vec3& p1, const Vec3& p2, bool tracking, Vec3* cursor, Vec3& c, float& r,
                   float& s, float& e);
    // The arc's angle of a direction from the centre: 0 along +z, a quarter turn along +x.
    static float AngleOf(const Vec3& v);

    bool centreMode = true;
    Vec3 centre{0, 0, 0};
    float radius = 0.0f;
    float sweep = 0.0f;
    // Which way the centre-mode arc runs, from the cursor's previous direction.
    float previousEnd = 0.0f;
    int previousSide = 0;
    bool reversed = false;

protected:
    AddCadArcTool(int index, int command, int helpTopic) : AddCadShapeTool(index, command, helpTopic) {}
    std::unique_ptr<CadShapePropDlg> NewDefaultsPanel() const override;
    void ReadMode() { centreMode = !OptionChosen(35); }
    // The "Angle" (centre mode) or "Diameter" (three-point mode) label at the centre.
    void DrawArcLabels(const std::vector<Vec3>& pts, bool centreLine);
};
