/*
 * Keeps one unsaved Character under the cursor and turns it into a placed one on a click.
 * UpdatePreview creates it on first need and moves it afterwards; OnLButtonDown hands it over and
 * forgets it, so the next mouse move makes a new one. Deactivate takes away a preview that was not
 * placed.
 */
#include "animation/AddCharacterTool.h"

#include "animation/Character.h"
#include "animation/CharacterPropDlg.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/View.h"
#include "tools/ToolHost.h"

AddCharacterTool::~AddCharacterTool() = default;

int AddCharacterTool::GetClassId() const { return Character::kClassId; }

const PropList* AddCharacterTool::GetDefaults() const
{
    Character::InitDefaultProps();
    return &Character::DefaultProps();
}

void AddCharacterTool::OpenDefaultsPanel() { TheDocumentHost().ShowPropertyPanel(CharacterPropDlg::ForDefaults()); }

void AddCharacterTool::Deactivate()
{
    RemovePreviews();
    CreateTool::Deactivate();
}

void AddCharacterTool::RemovePreviews()
{
    if (!preview)
        return;
    // The member is cleared first, so nothing reached from the removal below can find the object
    // through the tool.
    Character* object = preview;
    preview = nullptr;
    // The design never keeps a preview: a save would hold it.
    if (!object->HasState(Object::StateRemoved))
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->RemoveObject(object);
    TheToolHost().DeleteObject(object);
}

bool AddCharacterTool::OnMouseMove(int x, int y)
{
    if (Tool::OnMouseMove(x, y))
        return true;
    if (selectionSaved)
        UpdatePreview(x, y);
    return true;
}

void AddCharacterTool::UpdatePreview(int x, int y)
{
    View* view = View::Current();
    if (!view)
        return;
    const int cursor[2] = {x, y};
    Vec3 point{0, 0, 0};
    view->PickPoint(cursor, point, nullptr, kPickMode, kPickMask);
    if (preview) {
        preview->PlaceAt(point);
        return;
    }
    auto* object = dynamic_cast<Character*>(TheToolHost().CreateObject(Character::kClassId));
    if (!object)
        return;
    preview = object;
    // Clearing StateSaved marks the character as a preview before it enters the scene.
    object->SetStateBits(Object::StateSaved, false);
    object->PlaceAt(point);
    object->BeginEdit();
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddObject(object);
}

bool AddCharacterTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    if (!selectionSaved)
        return true;
    BeginCapture();
    UpdatePreview(x, y);
    if (!preview)
        return true;
    // Ownership ends here: were preview still set, RemovePreviews would later delete the placed
    // character. Without a current view, an existing preview is added where it last stood.
    Character* object = preview;
    preview = nullptr;
    AddPreviewObject(object, kCommandId);
    return true;
}
