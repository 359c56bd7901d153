// The application's object table: owner of every control, addressed by handle.
#include "app/App.h"
#include "core/TextConv.h"
#include "document/Scene.h"
#include "objects/Control.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "render/Sky.h"

#include <vector>

namespace {
// A null slot has no control at present. Each handle pairs a slot index with a serial number, so a
// handle kept from an earlier user of a slot no longer matches after the slot is reused.
struct ObjectTable
{
    std::vector<Control*> slots;
    std::vector<int> freeSlots;
    uint32_t serial = 1;
    std::vector<Control*> pendingDelete;
};

ObjectTable& Table()
{
    // Constructed on the first call, so it is ready even for code that runs during static
    // initialisation.
    static ObjectTable table;
    return table;
}

Control* Create(ControlCreator* creator)
{
    // The handle is taken first: the serial is spent even when creation fails.
    const ObjectHandle handle = App::AllocHandle();
    if (!creator)
        return nullptr;
    Control* control = creator->Create(handle);
    // The slot is looked up after creation, because making a control may allocate further handles
    // and move the vector's storage.
    Table().slots[handle.Index] = control;
    return control;
}

Scene* g_scene = nullptr;
} // namespace

ObjectHandle App::AllocHandle()
{
    ObjectTable& table = Table();
    ObjectHandle handle;
    // The slot freed last is reused first: after 3 and then 5 are released, the next handle gets
    // 5. The vector grows only when no slot is free.
    if (!table.freeSlots.empty()) {
        handle.Index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        handle.Index = static_cast<int>(table.slots.size());
        table.slots.push_back(nullptr);
    }
    handle.Magic = table.serial++;
    // 0 marks a released control: a serial that wrapped starts again at 1.
    if (table.serial == 0)
        table.serial = 1;
    return handle;
}

Control* App::CreateControl(int classId)
{
    ControlCreator* creator = FindCreator(classId);
    Control* control = Create(creator);
    if (!creator)
        FatalError("Control class %d not found", classId);
    return control;
}

Control* App::CreateControlByName(std::wstring_view className)
{
    ControlCreator* creator = FindCreatorByName(className);
    Control* control = Create(creator);
    if (!creator)
        FatalError("Control class %s not found", WideToUtf8(className).c_str());
    return control;
}

Control* App::AdoptControl(Control* control)
{
    ObjectTable& table = Table();
    // The cast turns a negative Index into a huge number, so one comparison rejects both ends of
    // the range. The slot must already exist and be empty.
    if (!control || static_cast<uint32_t>(control->Index) >= table.slots.size() || table.slots[control->Index])
        return nullptr;
    table.slots[control->Index] = control;
    return control;
}

Control* App::ResolveHandle(const ObjectHandle& handle, int classId)
{
    const std::vector<Control*>& slots = Table().slots;
    if (static_cast<uint32_t>(handle.Index) >= slots.size())
        return nullptr;
    Control* control = slots[handle.Index];
    // Handle {4, 17} fails once slot 4 holds a control whose Magic is 23. A queued control fails
    // as well, since its Magic is 0 and no allocated handle carries 0.
    if (!control || control->Index != handle.Index || control->Magic != handle.Magic)
        return nullptr;
    if (classId != 0 && !control->IsKindOf(classId))
        return nullptr;
    return control;
}

void App::QueueControlDeletion(Control* control)
{
    if (!control)
        return;
    // Handles stop resolving at once, while the memory stays valid until DeletePendingControls
    // runs. A control must be queued only once, because the list is not searched for duplicates.
    Table().pendingDelete.push_back(control);
    control->Magic = 0;
}

void App::DestroyControl(Control* control)
{
    if (!control)
        return;
    ObjectTable& table = Table();
    if (static_cast<uint32_t>(control->Index) < table.slots.size() &&
        table.slots[control->Index] == control) {
        // The slot is emptied before the delete, so a lookup made from the destructor does not
        // find the half-destroyed control.
        table.slots[control->Index] = nullptr;
        table.freeSlots.push_back(control->Index);
    }
    delete control;
}

void App::DeletePendingControls()
{
    ObjectTable& table = Table();
    // A destructor may queue further controls; they go in the same pass.
    while (!table.pendingDelete.empty()) {
        // Taken off the list before it is destroyed, since the destructor may push onto the same
        // vector.
        Control* control = table.pendingDelete.back();
        table.pendingDelete.pop_back();
        DestroyControl(control);
    }
}

size_t App::ObjectTableSize() { return Table().slots.size(); }

size_t App::ObjectTableSlotsInUse() { return Table().slots.size() - Table().freeSlots.size(); }

Scene* App::GetScene() { return g_scene; }
void App::SetScene(Scene* scene)
{
    // Only the pointer is stored; the previous scene is not deleted here.
    g_scene = scene;
    // The frame draws the open design's sky.
    Sky::SetDesign(scene ? scene->GetSky() : nullptr);
}
