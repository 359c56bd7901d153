/*
 * Turns points clicked on the ground into a contour line, open or closed. BuildShape shows an open
 * preview draped on the ground, and FinishOutline makes the line from two points or more, then
 * clears them and adds it. The class defaults supply both the point values and the new line's
 * properties.
 */
#include "tools/AddContourTool.h"

#include "core/Mat4.h"
#include "shape/Shape.h"
#include "terrain/Contour.h"
#include "terrain/SculptorDefaults.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

namespace {
// The curve type row of the class defaults.
constexpr int kContourTypeRow = 21;
// The preview lies on the ground; the line itself stands at its Elevation.
constexpr int kContourPreviewOnGround = 1;
} // namespace

int AddContourTool::GetClassId() const { return Contour::kClassId; }

const PropList* AddContourTool::GetDefaults() const
{
    // The defaults are initialised before each use here, so no caller depends on another having
    // done it first.
    Contour::InitDefaultProps();
    return &Contour::DefaultProps();
}

uint32_t AddContourTool::GetPickFlags() const { return kGroundPickMask; }

int AddContourTool::GetPointValue() const
{
    Contour::InitDefaultProps();
    return int(sculptor::DefaultNumber(Contour::DefaultProps(), kContourTypeRow, 0.0f));
}

void AddContourTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kContourPreviewOnGround, 0.0f);
}

void AddContourTool::FinishOutline(bool closed)
{
    // With fewer points nothing is cleared, so drawing can go on.
    if (points.size() < 2)
        return;
    Object* line = MakeObject(closed);
    ClearPoints();
    if (line)
        AddObject(line, GetPromptId());
}

Object* AddContourTool::MakeObject(bool closed) const
{
    auto* line = static_cast<Contour*>(TheToolHost().CreateObject(Contour::kClassId));
    if (!line)
        return nullptr;
    Contour::InitDefaultProps();
    line->ApplyDefaults(Contour::DefaultProps());
    // The drawn outline is set after the defaults are applied, so they cannot replace it.
    line->outline.SetFromPoints(kIdentityMatrix, points, pointValues, closed);
    line->MarkChanged(1);
    return line;
}
