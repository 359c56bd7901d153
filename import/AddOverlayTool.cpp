/*
 * A click first goes through the base tool, then becomes a snapped ground point, and PlaceAt
 * creates an overlay there through the tool host and fills it from the class defaults.
 */
#include "import/AddOverlayTool.h"

#include "document/DocumentHost.h"
#include "import/Overlay.h"
#include "import/OverlayPropDlg.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

int AddOverlayTool::GetClassId() const { return Overlay::kClassId; }

const PropList* AddOverlayTool::GetDefaults() const
{
    Overlay::InitDefaultProps();
    return &Overlay::DefaultProps();
}

void AddOverlayTool::OpenDefaultsPanel()
{
    Overlay::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<OverlayPropDlg>(&Overlay::DefaultProps()));
}

bool AddOverlayTool::OnLButtonDown(int x, int y)
{
    // True from the base means the click is already dealt with, so no overlay is placed for it.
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

void AddOverlayTool::PlaceAt(const Vec3& point)
{
    auto* overlay = dynamic_cast<Overlay*>(TheToolHost().CreateObject(Overlay::kClassId));
    if (!overlay)
        return;
    // The defaults go in first, so AddObject receives an overlay already set up.
    overlay->InitFromDefaults(point, *GetDefaults());
    AddObject(overlay, kCommandId);
}
