#pragma once

// Draws a plan rectangle from two corners at height 0; with Shift a square whose side is the
// drag's width.
#include "core/Box3.h"
#include "plan/objects/AddCadShapeTool.h"

class AddCadRectTool : public AddCadShapeTool
{
public:
    AddCadRectTool() : AddCadRectTool(110, 1583, 720) {}

    const PropList& KindDefaults() const override;
    int KindClassId() const override;
    int GetPointValue() const override { return CurvePoint::Line; }
    bool AllowsConstraint() const override { return false; }
    bool AllowsRelativeSnaps() const override { return false; }
    void BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values) override;
    void PointAdded() override { FinishOutline(false); }
    void FinishOutline(bool closed) override;
    void DrawOutline(Shape& shape, const std::vector<Vec3>& pts) override;
    void UpdateRulerMarkers() override;

    // The second corner as Shift makes it: the square's side along z is the width along x, and
    // the height that of the first corner.
    static Vec3 SquareCorner(const Vec3& first, const Vec3& second);
    // The plan box of the two corners (Shift taken live), heights 0.
    static Box3 CornerBox(const Vec3& first, const Vec3& second, bool square);
    // The four corners of the box, counter-clockwise from its min corner.
    static std::vector<Vec3> Corners(const Box3& box);
    // The automatic lengths of two sides of a box: the depth at max x and the width at max z.
    static void DrawSideLengths(const Box3& box);

protected:
    AddCadRectTool(int index, int command, int helpTopic) : AddCadShapeTool(index, command, helpTopic) {}
    static bool ShiftHeld();
};
