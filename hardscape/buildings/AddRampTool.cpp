#include "hardscape/buildings/AddRampTool.h"

#include "core/Box3.h"
#include "document/DocumentHost.h"
#include "document/GroundProbes.h"
#include "hardscape/buildings/AddBoxTool.h"
#include "hardscape/buildings/Ramp.h"
#include "hardscape/buildings/RampPropDlg.h"
#include "objects/properties/PropList.h"
#include "tools/ToolHost.h"

int AddRampTool::GetClassId() const { return Ramp::kClassId; }

const PropList* AddRampTool::GetDefaults() const
{
    Ramp::InitDefaultProps();
    return &Ramp::DefaultProps();
}

void AddRampTool::OpenDefaultsPanel()
{
    Ramp::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<RampPropDlg>(&Ramp::DefaultProps()));
}

void AddRampTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& /*values*/)
{
    AddBoxTool::BuildRectShape(shape, pts, AddBoxTool::ShiftHeld());
}

void AddRampTool::DrawOutline(Shape& /*shape*/, const std::vector<Vec3>& pts)
{
    if (pts.size() < 2)
        return;
    AddBoxTool::DrawSideLengths(AddBoxTool::CornerRect(pts.front(), pts.back(), AddBoxTool::ShiftHeld()),
                                GetGroundHeightAt(pts.front()));
}

void AddRampTool::UpdateRulerMarkers() { AddBoxTool::SetCornerMarkers(points, cursorPoint, AddBoxTool::ShiftHeld()); }

void AddRampTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 2)
        return;
    const bool square = AddBoxTool::ShiftHeld();
    const Box3 r = AddBoxTool::CornerRect(points[0], points[1], square);
    const float y = square ? points[0].y : 0.0f;
    ClearPoints();
    auto* ramp = dynamic_cast<Ramp*>(TheToolHost().CreateObject(Ramp::kClassId));
    if (!ramp)
        return;
    Ramp::InitDefaultProps();
    const PropList& table = Ramp::DefaultProps();
    auto row = [&](int id) { return table.Find(id) ? GeomNumber(table.ValueOf(id), 0.0f) : 0.0f; };
    ramp->Size = {r.maxX - r.minX, row(Ramp::kHeight1Row), r.maxZ - r.minZ};
    ramp->Height2 = row(Ramp::kHeight2Row);
    GeomObj::InitFromDefaults(*ramp, {(r.minX + r.maxX) / 2, y, (r.minZ + r.maxZ) / 2}, table);
    AddObject(ramp, kCommandId);
}
