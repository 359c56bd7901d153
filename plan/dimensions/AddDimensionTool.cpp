/*
 * Turns the points drawn with the tool into a Dimension object and gives the property panel that
 * type's shared defaults. FinishOutline leads to Finish, which closes the run if asked, creates
 * the object through the tool host and adds it under the tool's command.
 */
#include "plan/dimensions/AddDimensionTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/Dimension.h"
#include "plan/dimensions/DimensionPropDlg.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>

int AddDimensionTool::GetClassId() const { return Dimension::kClassId; }

const PropList* AddDimensionTool::GetDefaults() const
{
    // Fills the shared table before its address is handed out.
    Dimension::InitDefaultProps();
    return &Dimension::DefaultProps();
}

void AddDimensionTool::OpenDefaultsPanel()
{
    Dimension::InitDefaultProps();
    auto panel = std::make_unique<DimensionPropDlg>();
    panel->InitForDefaults(&Dimension::DefaultProps(), Dimension::kClassId, -1, -1, Dimension::kToggleRow, -1, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddDimensionTool::RestoreCursor() { ShowCursor(kCreateCursor); }

void AddDimensionTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, 0.0f);
}

std::vector<Vec3> AddDimensionTool::DimensionPoints(const std::vector<Vec3>& drawn, bool closed)
{
    std::vector<Vec3> out = drawn;
    // Closed, (0,0,0), (10,0,0), (10,0,5) gains a fourth point (0,0,0); an end already within 1e-5
    // on each axis gains none.
    if (closed && !out.empty()) {
        const Vec3 a = out.front(), b = out.back();
        if (std::fabs(a.x - b.x) >= 1e-5f || std::fabs(a.y - b.y) >= 1e-5f || std::fabs(a.z - b.z) >= 1e-5f)
            out.push_back(a);
    }
    return out;
}

void AddDimensionTool::Finish(bool closed)
{
    if (points.size() < 2)
        return;
    auto* dimension = static_cast<Dimension*>(TheToolHost().CreateObject(Dimension::kClassId));
    // Must precede ClearPoints, which empties the drawn points even when creation then fails.
    const std::vector<Vec3> run = DimensionPoints(points, closed);
    ClearPoints();
    if (!dimension)
        return;
    dimension->InitFromPoints(run);
    AddObject(dimension, kCommandId);
}
