/*
 * Runs the placement cycle shared by the tools that create objects. Activation checks the locks
 * and hidden flags, then stores the selection and clears it; the left button captures the mouse;
 * AddObject passes the object and the stored selection to a command. selectionSaved says that a
 * stored selection still waits to be given back, and continueAfterAdd that the next Update must
 * store one again. Whatever ends a placement clears selectionSaved, so a selection is given back
 * at most once.
 */
#include "tools/CreateTool.h"

#include "document/AddObjectCmd.h"
#include "document/CmdObjects.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "tools/TakeLastTerrainPriority.h"
#include "tools/ToolHost.h"
#include "tools/ToolMgr.h"

#include <algorithm>

CreateTool::CreateTool(int index) : Tool(index) {}

CreateTool::~CreateTool() = default;

std::vector<Object*> CreateTool::SavedSelection() const { return ResolveObjects(savedSelection); }

void CreateTool::SaveAndClearSelection()
{
    savedSelection.clear();
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        std::vector<Object*> selected;
        {
            // The lock covers only the collecting and is released before ClearSelection changes
            // the scene.
            ObjectListLock lock(&scene->GetObjectList());
            scene->GetSelectedObjects(selected, false);
        }
        savedSelection = ToHandles(selected);
        scene->ClearSelection();
    }
    selectionSaved = true;
    continueAfterAdd = false;
}

void CreateTool::RestoreSelection()
{
    EndCapture();
    if (selectionSaved) {
        // The flag falls first, so the Deactivate that may follow a Cancel finds nothing left to
        // restore.
        selectionSaved = false;
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->SetSelection(SavedSelection());
    }
    continueAfterAdd = false;
}

void CreateTool::AddObject(Object* object, int commandId)
{
    EndCapture();
    TakeLastTerrainPriority(object);
    // The command needs the stored selection, so savedSelection is cleared only after it is built
    // and run.
    TheDesignHost().DoCommand(std::make_unique<AddObjectCmd>(TheDesignHost().OpenDesign(), SavedSelection(), object, commandId));
    // With the flag down, a later Deactivate does not put the old selection back over the result
    // of the command.
    selectionSaved = false;
    continueAfterAdd = false;
    savedSelection.clear();
    if (!TheToolHost().KeyHeld(MK_CONTROL))
        ToolMgr::Switch(ToolMgr::kSelectTool, 0);
    else
        continueAfterAdd = true;
}

void CreateTool::AddPreviewObject(Object* preview, int commandId)
{
    // AddObject expects an object that is not in the design, so the preview leaves the scene
    // before its state bits are reset and the command takes it.
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->RemoveObject(preview);
    preview->SetStateBits(Object::StateRemoved, false);
    preview->SetStateBits(Object::StateSaved, true);
    preview->EndEdit();
    AddObject(preview, commandId);
}

void CreateTool::DropPreviewObject(Object* preview)
{
    // A preview already marked as removed is not taken out a second time; it is deleted in both
    // cases, so callers must let go of the pointer.
    if (!preview->HasState(Object::StateRemoved))
        if (Scene* scene = TheDesignHost().OpenDesign())
            scene->RemoveObject(preview);
    TheToolHost().DeleteObject(preview);
}

bool CreateTool::Activate()
{
    snap.kind = SnapNone;
    // The refusal comes before the panel and the selection are touched, so a refused start leaves
    // both as they were.
    if (RefusesActivation())
        return false;
    OpenDefaultsPanel();
    SaveAndClearSelection();
    return Tool::Activate();
}

bool CreateTool::RefusesActivation()
{
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        // Only the class's first filter entry counts, and a lock is reported before hiding.
        uint32_t filter = 0;
        if (const uint32_t* entry = FindFilterEntry(scene->GetObjectList().Filters(), GetClassId()))
            filter = *entry;
        if (filter & kFilterLocked) {
            TheDesignHost().MessageBoxRes(kTypeLocked, {}, MB_OK | MB_ICONWARNING);
            return true;
        }
        if (filter & kFilterHidden) {
            TheDesignHost().MessageBoxRes(kTypeHidden, {}, MB_OK | MB_ICONWARNING);
            return true;
        }
        const LayerTable& layers = scene->layers;
        // The current layer index is checked before it is used; when it is out of range the layer
        // tests are skipped and do not refuse.
        if (layers.IsInside(layers.current)) {
            const auto& layer = layers.layers[layers.current];
            if (layer.locked) {
                TheDesignHost().MessageBoxRes(kLayerLocked, layer.name, MB_OK | MB_ICONWARNING);
                return true;
            }
            if (layer.hidden) {
                TheDesignHost().MessageBoxRes(kLayerHidden, layer.name, MB_OK | MB_ICONWARNING);
                return true;
            }
        }
    }
    return false;
}

void CreateTool::Deactivate()
{
    if (selectionSaved)
        RestoreSelection();
    snap.kind = SnapNone;
    EndCapture();
}

void CreateTool::RestoreCursor() { ShowCursor(kCreateCursor); }

void CreateTool::Update()
{
    Tool::Update();
    // SaveAndClearSelection lowers continueAfterAdd, so this runs once per added object and
    // readies the tool for the next one.
    if (continueAfterAdd)
        SaveAndClearSelection();
    // A captured cursor that left the view scrolls it, and the placement follows.
    if ((selectionSaved || continueAfterAdd) && capturing && navMode == kNavNone) {
        View* view = CurrentView();
        // The cursor has not moved, but the scrolled view has another point under it, so the same
        // position is sent through OnMouseMove again.
        if (view && view->EdgeScroll(cursorPos, 1.0f))
            OnMouseMove(cursorPos[0], cursorPos[1]);
    }
}

void CreateTool::DrawOverlay(int pass)
{
    Tool::DrawOverlay(pass);
    snap.Draw(cursorPos[0], cursorPos[1]);
}

bool CreateTool::OnLButtonDown(int x, int y)
{
    if (Tool::OnLButtonDown(x, y))
        return true;
    // False means that a placement is under way and captured; true means that the press is used
    // up.
    if (selectionSaved) {
        BeginCapture();
        return false;
    }
    return true;
}

bool CreateTool::OnLButtonUp(int x, int y)
{
    if (Tool::OnLButtonUp(x, y))
        return true;
    EndCapture();
    return !selectionSaved;
}

void CreateTool::Cancel()
{
    Tool::Cancel();
    if (selectionSaved)
        RestoreSelection();
    ToolMgr::Switch(ToolMgr::kSelectTool, 0);
}
