/*
 * Places accessories on the plane at height 0 through one preview object that follows the cursor.
 * UpdatePreview picks the point and either creates the preview or places it again, and a click
 * hands it over to AddPreviewObject. Leaving the tool discards a preview that was not placed.
 * Model and shadow come from the class defaults at each placement.
 */
#include "zezav/AddZezavAccessoryTool.h"

#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/View.h"
#include "tools/ToolHost.h"
#include "zezav/ZezavAccessory.h"
#include "zezav/ZezavAccessoryPropDlg.h"
#include "zezav/ZezavToolRows.h"
#include "zezav/ZezavToolPreview.h"

AddZezavAccessoryTool::~AddZezavAccessoryTool() = default;

int AddZezavAccessoryTool::GetClassId() const { return ZezavAccessory::kClassId; }

const PropList* AddZezavAccessoryTool::GetDefaults() const
{
    ZezavAccessory::InitDefaultProps();
    return &ZezavAccessory::DefaultProps();
}

void AddZezavAccessoryTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<ZezavAccessoryPropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddZezavAccessoryTool::Deactivate()
{
    RemovePreviewObjects();
    CreateTool::Deactivate();
}

void AddZezavAccessoryTool::RemovePreviewObjects()
{
    EndCapture();
    ZezavAccessory* object = preview;
    // Cleared before the discard, so the tool no longer points at the object while it is being
    // removed.
    preview = nullptr;
    DiscardToolPreview(object);
}

void AddZezavAccessoryTool::UpdatePreview(int x, int y)
{
    if (!selectionSaved)
        return;
    View* view = View::Current();
    if (!view)
        return;
    const int screen[2] = {x, y};
    Vec3 point{0, 0, 0};
    view->PickPoint(screen, point, nullptr, 0, 0);
    // The height of the pick is dropped, so the accessory stays on the plane whatever was hit.
    point.y = 0.0f;
    if (preview)
        PlacePreview(point);
    else
        CreatePreview(point);
}

void AddZezavAccessoryTool::CreatePreview(const Vec3& point)
{
    if (preview)
        return;
    auto* object = dynamic_cast<ZezavAccessory*>(TheToolHost().CreateObject(GetClassId()));
    if (!object)
        return;
    // Set before PlacePreview, which returns at once when there is no preview. The object then has
    // its position and model before it joins the scene.
    preview = object;
    object->SetStateBits(Object::StateSaved, false);
    PlacePreview(point);
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

// Runs on each mouse move, not just the first, so the pose, size and model are reset every time
// and a change to the defaults shows at the next move.
void AddZezavAccessoryTool::PlacePreview(const Vec3& point)
{
    if (!preview)
        return;
    using namespace ZezavToolRows;
    const PropList* defaults = GetDefaults();
    ZezavAccessory& a = *preview;
    a.Pos = {point.x, 0.0f, point.z};
    a.Angles = {0, 0, 0};
    a.Size = {0, 0, 0};
    a.Aspect = true;
    a.Persp = 45.0f;
    a.PerspOffset[0] = a.PerspOffset[1] = 0.0f;
    a.Shadow = Flag(defaults, 16);
    a.LoadModel(Text(defaults, 13));
    if (Scene* scene = TheDesignHost().OpenDesign())
        a.SetRenderPriority(scene->GetObjectList().NextRenderPriority(ZezavAccessory::kRenderClass));
}

bool AddZezavAccessoryTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdatePreview(x, y);
    return true;
}

bool AddZezavAccessoryTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    UpdatePreview(x, y);
    if (!preview)
        return true;
    ZezavAccessory* object = preview;
    // Letting go of the pointer keeps RemovePreviewObjects from discarding the placed accessory,
    // and the next move creates a new one.
    preview = nullptr;
    AddPreviewObject(object, GetPromptId());
    return true;
}
