#include "hardscape/roads/AddRoadDecalTool.h"

#include "core/Vec3.h"
#include "document/DocumentHost.h"
#include "hardscape/roads/RoadDecal.h"
#include "hardscape/roads/RoadDecalPropDlg.h"
#include "objects/properties/PropList.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

int AddRoadDecalTool::GetClassId() const { return RoadDecal::kClassId; }

const PropList* AddRoadDecalTool::GetDefaults() const
{
    RoadDecal::InitDefaultProps();
    return &RoadDecal::DefaultProps();
}

void AddRoadDecalTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(std::make_unique<RoadDecalPropDlg>()); }

bool AddRoadDecalTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    // A refused activation leaves the tool deaf to the design.
    if (!selectionSaved)
        return true;
    Vec3 point{0, 0, 0};
    PickGroundPoint(x, y, &snap, point);
    PlaceAt(point);
    return true;
}

void AddRoadDecalTool::PlaceAt(const Vec3& point)
{
    auto* decal = static_cast<RoadDecal*>(TheToolHost().CreateObject(RoadDecal::kClassId));
    if (!decal)
        return;
    decal->InitFromDefaults(point, *GetDefaults());
    AddObject(decal, kCommandId);
}
