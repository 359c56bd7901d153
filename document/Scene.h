#pragma once

#include "objects/Control.h"
#include "objects/ControlClass.h"
#include "objects/layers/LayerTable.h"

#include <cstdint>
#include <vector>

class Object;

// The open design. This holds what the object model reads and writes of it; the object list,
// spatial grid, persistence and per-frame update grow here with the design document.
class Scene : public Control
{
    SODWICK_CONTROL_CLASS(Scene, Control)
public:
    explicit Scene(const ObjectHandle& handle);

    // Puts the object into the design (marked added) and marks it changed.
    void AddObject(Object* object);
    // Takes the object out of the design; it stays alive for the caller.
    void RemoveObject(Object* object);
    // Queues a control for deletion; its handle stops resolving at once.
    void ReleaseObjectHandle(Control* control);
    // The selected objects in list order; those kept out of selection lists (state 0x8) only
    // when asked.
    void GetSelectedObjects(std::vector<Object*>& out, bool includeNoSelectAll) const;
    void ClearSelection();
    void SetSelection(const std::vector<Object*>& objects);
    // Records one undoable selection step when the selection differs from the one before.
    void SelectUndoable(const std::vector<Object*>& before);
    // Widens the dirty areas by the object's bounds and stamps its class's change frame.
    void AddDirtyBounds(Object* object);
    // Selection changed: cached selection lists emptied, property panel refreshed next update.
    void OnSelectionChanged();
    const std::vector<Object*>& Objects() const { return m_objects; }

    // Change state set together by every design-changing command.
    bool modified = false;
    uint32_t changeTime = 0;
    bool autoBackupRequested = false;
    bool changedSinceSave = false;
    bool redraw = false;
    bool selectionChanged = false;
    bool editPointsMode = false;
    bool showHandles = true;
    bool walkthroughRunning = false;
    // Selection steps recorded by SelectUndoable (the undo stack takes them over).
    int selectionSteps = 0;

    LayerTable layers;
    // Type filters: class id in the low 16 bits, 0x10000 hidden, 0x20000 locked.
    std::vector<uint32_t> typeFilters;
    // Per class id: the frame at which an object of the class last changed.
    std::vector<uint32_t> classChangeFrames;
    // File version of the design while it is read (v, or v + 1000 for the variants).
    int fileVersion = 0;

    // Design settings the object model reads (they move to the settings object with it).
    bool disableInactiveLayers = false;
    float planShadowOffset = 6.0f;

    // Refresh requests of the layer commands: grass map, snow cover, plan drop shadows, menus.
    bool grassMapRebuildRequested = false;
    bool snowRefreshRequested = false;
    bool planShadowRefreshRequested = false;
    bool uiRefreshRequested = false;

private:
    std::vector<Object*> m_objects;
};
