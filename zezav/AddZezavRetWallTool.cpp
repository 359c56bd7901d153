/*
 * Supplies the retaining wall's class id, defaults and panel to the inherited edging tool, whose
 * FinishOutline collects the points and adds the object.
 */
#include "zezav/AddZezavRetWallTool.h"

#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "tools/ToolHost.h"
#include "zezav/ZezavRetWall.h"
#include "zezav/ZezavRetWallPropDlg.h"

int AddZezavRetWallTool::GetClassId() const { return ZezavRetWall::kClassId; }

const PropList* AddZezavRetWallTool::GetDefaults() const
{
    ZezavRetWall::InitDefaultProps();
    return &ZezavRetWall::DefaultProps();
}

void AddZezavRetWallTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(ZezavRetWallPropDlg::ForDefaults());
}

// Called from the inherited FinishOutline with at least two points; a null result means nothing is
// added.
Object* AddZezavRetWallTool::MakeObject(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    auto* wall = static_cast<ZezavRetWall*>(TheToolHost().CreateObject(ZezavRetWall::kClassId));
    if (wall)
        wall->SetupRetWall(points, types, closed);
    return wall;
}
