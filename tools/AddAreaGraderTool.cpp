/*
 * Turns points clicked on the ground into an area grader. While the user draws, BuildShape drapes
 * a preview over the ground, and GetPointValue takes the point type from the class defaults.
 * FinishOutline needs three points, then makes the grader, clears the points and adds the object.
 */
#include "tools/AddAreaGraderTool.h"

#include "core/Mat4.h"
#include "shape/Shape.h"
#include "terrain/AreaGrader.h"
#include "terrain/SculptorDefaults.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

namespace {
// The point type row of the class defaults.
constexpr int kPointTypeRow = 21;
// The preview lies on the ground.
constexpr int kDrapeOnGround = 1;
} // namespace

int AddAreaGraderTool::GetClassId() const { return AreaGrader::kClassId; }

const PropList* AddAreaGraderTool::GetDefaults() const { return &AreaGrader::DefaultProps(); }

uint32_t AddAreaGraderTool::GetPickFlags() const { return kGroundPickMask; }

int AddAreaGraderTool::GetPointValue() const
{
    return int(sculptor::DefaultNumber(AreaGrader::DefaultProps(), kPointTypeRow, 0.0f));
}

void AddAreaGraderTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kDrapeOnGround, 0.0f);
}

void AddAreaGraderTool::FinishOutline(bool closed)
{
    (void)closed;
    if (points.size() < 3)
        return;
    // MakeObject reads the drawn points, so it has to run before they are cleared. They are
    // cleared even when no grader is made, so the next click starts a new outline.
    Object* grader = MakeObject();
    ClearPoints();
    if (!grader)
        return;
    AddObject(grader, GetPromptId());
}

Object* AddAreaGraderTool::MakeObject() const
{
    auto* grader = static_cast<AreaGrader*>(TheToolHost().CreateObject(AreaGrader::kClassId));
    if (grader)
        grader->InitFromPoints(points, pointValues);
    return grader;
}
