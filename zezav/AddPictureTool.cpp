/*
 * Places pictures by keeping one live preview object in the open design and handing it over on a
 * click. Mouse moves go through UpdatePreview, which picks a design point, to PlaceAt, which
 * creates the preview the first time and moves it after that. The preview pointer is the state
 * they share: while it is set, the tool still has to discard the object.
 */
#include "zezav/AddPictureTool.h"

#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "render/View.h"
#include "tools/ToolHost.h"
#include "zezav/Picture.h"
#include "zezav/PicturePropDlg.h"
#include "zezav/ZezavToolPreview.h"

AddPictureTool::~AddPictureTool() = default;

int AddPictureTool::GetClassId() const { return Picture::kClassId; }

const PropList* AddPictureTool::GetDefaults() const
{
    // Called on each request so the table is set up before its address is given out.
    Picture::InitDefaultProps();
    return &Picture::DefaultProps();
}

void AddPictureTool::OpenDefaultsPanel()
{
    auto panel = std::make_unique<PicturePropDlg>();
    panel->InitForDefaults(const_cast<PropList*>(GetDefaults()), GetClassId());
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

void AddPictureTool::Deactivate()
{
    RemovePreviewObjects();
    CreateTool::Deactivate();
}

void AddPictureTool::RemovePreviewObjects()
{
    EndCapture();
    Picture* object = preview;
    // Cleared before the discard, so the tool no longer points at the object while it is being
    // removed.
    preview = nullptr;
    DiscardToolPreview(object);
}

void AddPictureTool::PlaceAt(const Vec3& point)
{
    if (preview) {
        preview->PlaceAt(point);
        return;
    }
    auto* object = dynamic_cast<Picture*>(TheToolHost().CreateObject(GetClassId()));
    if (!object)
        return;
    preview = object;
    object->SetStateBits(Object::StateSaved, false);
    object->PlaceAt(point);
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

void AddPictureTool::UpdatePreview(int x, int y)
{
    // Until selectionSaved is set, no preview is made or moved.
    if (!selectionSaved)
        return;
    View* view = View::Current();
    if (!view)
        return;
    const int screen[2] = {x, y};
    Vec3 point{0, 0, 0};
    view->PickPoint(screen, point, &snap, 0, kPickMask);
    PlaceAt(point);
}

bool AddPictureTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    UpdatePreview(x, y);
    return true;
}

bool AddPictureTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    UpdatePreview(x, y);
    if (!preview)
        return true;
    Picture* object = preview;
    // Letting go of the pointer keeps RemovePreviewObjects from discarding the placed picture, and
    // the next mouse move starts a new preview.
    preview = nullptr;
    AddPreviewObject(object, GetPromptId());
    return true;
}
