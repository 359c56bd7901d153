/*
 * Follows the cursor with one preview object and turns that same object into the placed one on a
 * click. Moves and clicks both go through TrackCursor, which picks a design point and then creates
 * or updates the preview. The click takes the object out of the scene, ends its edit and then adds
 * it through the command; preview is null from then on, so a later move makes a new one.
 * Deactivate and Cancel drop a preview that was not placed.
 */
#include "plan/objects/PlanPlaceTool.h"

#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "render/View.h"
#include "tools/ToolHost.h"
#include "tools/ToolPreview.h"

#include <string>

PlanPlaceTool::~PlanPlaceTool() = default;

void PlanPlaceTool::RemovePreviewObjects()
{
    EndCapture();
    // The field is cleared before the discard, so nothing reached from there finds an object about
    // to go.
    Object* object = preview;
    preview = nullptr;
    DiscardToolPreview(object);
}

void PlanPlaceTool::Deactivate()
{
    RemovePreviewObjects();
    CreateTool::Deactivate();
}

void PlanPlaceTool::Cancel()
{
    RemovePreviewObjects();
    CreateTool::Cancel();
}

bool PlanPlaceTool::PickAt(int x, int y, Vec3& point)
{
    View* view = View::Current();
    if (!view)
        return false;
    const int screen[2] = {x, y};
    point = {0, 0, 0};
    view->PickPoint(screen, point, m_snapped ? &snap : nullptr, 0, m_pickFlags);
    return true;
}

void PlanPlaceTool::CreatePreviewObject(const Vec3& point)
{
    if (preview)
        return;
    Object* object = TheToolHost().CreateObject(PreviewClassId());
    if (!object)
        return;
    preview = object;
    object->SetStateBits(Object::StateSaved, false);
    UpdatePreview(point);
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

void PlanPlaceTool::TrackCursor(int x, int y)
{
    if (!selectionSaved)
        return;
    Vec3 point;
    if (!PickAt(x, y, point))
        return;
    if (preview)
        UpdatePreview(point);
    else
        CreatePreviewObject(point);
}

bool PlanPlaceTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    TrackCursor(x, y);
    return true;
}

bool PlanPlaceTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    TrackCursor(x, y);
    if (!preview)
        return true;
    // From here the object is no longer the preview: a Cancel while its text is asked for must not
    // discard it.
    Object* object = preview;
    preview = nullptr;
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->RemoveObject(object);
    object->SetStateBits(Object::StateRemoved, false);
    object->SetStateBits(Object::StateSaved, true);
    object->EndEdit();
    // The text dialog needs the pointer: a held capture would keep its clicks in the view.
    EndCapture();
    if (!TakeText(*object))
        return true;
    AddObject(object, m_commandId);
    return true;
}

bool PlanPlaceTool::AskRichText(Object& object, int row)
{
    std::wstring text;
    object.GetProperty(row, text);
    // The plan and 3D texts need characters to be seen at all.
    if (!TheToolHost().EditRichText(text, false)) {
        EndCapture();
        // The object has already left the scene and the preview field, so Cancel would not find
        // it; it has to be handed over here.
        TheToolHost().DeleteObject(&object);
        Cancel();
        return false;
    }
    object.SetProperty(row, text);
    return true;
}
