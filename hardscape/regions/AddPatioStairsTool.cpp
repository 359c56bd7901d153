/*
 * Draws the top edge of a flight of stairs and makes the object from it. The class defaults supply
 * both the type of each next point and the settings of the new stairs, so a change in the defaults
 * panel reaches both.
 */
#include "hardscape/regions/AddPatioStairsTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/regions/PatioStairs.h"
#include "hardscape/regions/PatioStairsPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cwchar>

namespace {
constexpr int kStairsCurveTypeRow = 48;
constexpr int kStairsOnGround = 1;
} // namespace

int AddPatioStairsTool::GetClassId() const { return PatioStairs::kClassId; }

const PropList* AddPatioStairsTool::GetDefaults() const
{
    PatioStairs::InitDefaultProps();
    return &PatioStairs::DefaultProps();
}

void AddPatioStairsTool::OpenDefaultsPanel()
{
    PatioStairs::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<PatioStairsPropDlg>(&PatioStairs::DefaultProps()));
}

int AddPatioStairsTool::GetNewPointType() const
{
    // A missing row, or text that does not start with a number, gives type 0.
    const PropList& defaults = *Defaults();
    return defaults.Find(kStairsCurveTypeRow)
               ? int(std::wcstol(defaults.ValueOf(kStairsCurveTypeRow).c_str(), nullptr, 10))
               : 0;
}

void AddPatioStairsTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kStairsOnGround, 0.0f);
}

void AddPatioStairsTool::FinishShape(bool closed)
{
    if (points.size() < 2)
        return;
    auto* stairs = static_cast<PatioStairs*>(TheToolHost().CreateObject(PatioStairs::kClassId));
    if (stairs)
        stairs->InitFromPoints(points, pointValues, closed, *Defaults());
    // Cleared only after InitFromPoints has read the points, and also when no stairs were created,
    // so the next click starts a new edge.
    ClearPoints();
    if (stairs)
        AddObject(stairs, kCommandId);
}
