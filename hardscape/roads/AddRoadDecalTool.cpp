/*
 * Keeps one preview decal in the scene while the tool is placing and moves it with the mouse. A
 * click hands that decal over as the real object, and the next move makes another. The preview
 * pointer is either null or the decal not yet placed, and selectionSaved gates both creation and
 * clicks.
 */
#include "hardscape/roads/AddRoadDecalTool.h"

#include "core/Vec3.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "hardscape/roads/RoadDecal.h"
#include "hardscape/roads/RoadDecalPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

AddRoadDecalTool::~AddRoadDecalTool() { RemovePreview(); }

int AddRoadDecalTool::GetClassId() const { return RoadDecal::kClassId; }

const PropList* AddRoadDecalTool::GetDefaults() const
{
    RoadDecal::InitDefaultProps();
    return &RoadDecal::DefaultProps();
}

void AddRoadDecalTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(std::make_unique<RoadDecalPropDlg>()); }

void AddRoadDecalTool::Deactivate()
{
    RemovePreview();
    CreateTool::Deactivate();
}

void AddRoadDecalTool::Cancel()
{
    RemovePreview();
    CreateTool::Cancel();
}

bool AddRoadDecalTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdatePreview(x, y);
    return true;
}

bool AddRoadDecalTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    // A refused activation leaves the tool deaf to the design.
    if (!selectionSaved)
        return true;
    BeginCapture();
    // Brings the preview to the click itself, and makes one if no mouse move has come since the
    // last click.
    UpdatePreview(x, y);
    if (!preview)
        return true;
    RoadDecal* decal = preview;
    // Cleared before the handover, so a later RemovePreview cannot drop the decal that was just
    // placed.
    preview = nullptr;
    AddPreviewObject(decal, kCommandId);
    return true;
}

void AddRoadDecalTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    Vec3 point{0, 0, 0};
    PickGroundPoint(x, y, &snap, point);
    if (preview) {
        // The defaults are read again on each move, so a change to them shows in the preview at
        // once.
        preview->PlaceFromDefaults(point, *GetDefaults());
        return;
    }
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    preview = static_cast<RoadDecal*>(TheToolHost().CreateObject(RoadDecal::kClassId));
    if (!preview)
        return;
    // Placed before it enters the scene, so it does not appear anywhere else first.
    preview->PlaceFromDefaults(point, *GetDefaults());
    scene->AddObject(preview);
    preview->MarkChanged(1);
}

void AddRoadDecalTool::RemovePreview()
{
    EndCapture();
    if (selectionSaved)
        RestoreSelection();
    // Capture and selection are put back above even when there is no preview to drop.
    if (!preview)
        return;
    RoadDecal* decal = preview;
    preview = nullptr;
    DropPreviewObject(decal);
}
