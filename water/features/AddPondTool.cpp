/*
 * Turns a drawn outline into a pond and adds it to the design. Point types are gathered while
 * drawing, then handed over with the points and the pond defaults, which are initialised before
 * each use.
 */
#include "water/features/AddPondTool.h"

#include "core/CurvePoint.h"
#include "document/DocumentHost.h"
#include "tools/ToolHost.h"
#include "water/features/AddPoolShapeTool.h"
#include "water/pools/Pond.h"
#include "water/pools/PondPropDlg.h"

int AddPondTool::GetClassId() const { return Pond::kClassId; }

const PropList* AddPondTool::GetDefaults() const
{
    Pond::InitDefaultProps();
    return &Pond::DefaultProps();
}

void AddPondTool::OpenDefaultsPanel()
{
    Pond::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<PondPropDlg>(&Pond::DefaultProps(), Pond::kClassId));
}

int AddPondTool::GetPointValue() const { return AddPoolShapeTool::PointTypeOfRow(*GetDefaults(), kPointTypeRow); }

Object* AddPondTool::MakeObject()
{
    auto* pond = dynamic_cast<Pond*>(TheToolHost().CreateObject(Pond::kClassId));
    if (!pond)
        return nullptr;
    std::vector<int> types = pointValues;
    // Gives each point exactly one type: missing ones become straight lines, surplus ones are
    // dropped.
    types.resize(points.size(), CurvePoint::Line);
    pond->InitFromTool(points, types, *GetDefaults());
    return pond;
}

void AddPondTool::FinishOutline(bool /*closed*/)
{
    if (points.size() < 3)
        return;
    // The pond must be made before the points are cleared, since it is built from them.
    Object* pond = MakeObject();
    ClearPoints();
    if (pond)
        AddObject(pond, kCommandId);
}
