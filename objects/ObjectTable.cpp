// The object table: owner of every control, addressed by handle.
#include "objects/ObjectTable.h"
#include "core/TextConv.h"
#include "objects/Control.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "core/CoreHost.h"

#include <string>
#include <vector>

namespace {
// A handle's Index is a position in slots. A null slot is either listed in freeSlots or reserved
// for a control that has not been stored yet. Controls in pendingDelete keep their slot until they
// are destroyed.
struct TableState
{
    std::vector<Control*> slots;
    std::vector<int> freeSlots;
    uint32_t serial = 1;
    std::vector<Control*> pendingDelete;
};

// Being a local static, the table is built on first use, so it is ready even for calls made during
// static initialisation.
TableState& Table()
{
    static TableState table;
    return table;
}

Control* Create(ControlCreator* creator)
{
    // The handle is taken first: the serial is spent even when creation fails.
    const ObjectHandle handle = ObjectTable::AllocHandle();
    if (!creator)
        return nullptr;
    Control* control = creator->Create(handle);
    // The table is indexed only now because a creator that makes further controls may have grown
    // the vector meanwhile.
    Table().slots[handle.Index] = control;
    return control;
}
} // namespace

ObjectHandle ObjectTable::AllocHandle()
{
    TableState& table = Table();
    ObjectHandle handle;
    if (!table.freeSlots.empty()) {
        handle.Index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        handle.Index = static_cast<int>(table.slots.size());
        table.slots.push_back(nullptr);
    }
    // A reused slot gets a new serial, so an old handle (3, 7) does not match the control that now
    // lives in slot 3 as (3, 12).
    handle.Magic = table.serial++;
    // 0 marks a released control: a serial that wrapped starts again at 1.
    if (table.serial == 0)
        table.serial = 1;
    return handle;
}

Control* ObjectTable::CreateControl(int classId)
{
    ControlCreator* creator = FindCreator(classId);
    Control* control = Create(creator);
    if (!creator)
        TheCoreHost().FatalError("Control class " + std::to_string(classId) + " not found");
    return control;
}

Control* ObjectTable::CreateControlByName(std::wstring_view className)
{
    ControlCreator* creator = FindCreatorByName(className);
    Control* control = Create(creator);
    if (!creator)
        TheCoreHost().FatalError("Control class " + WideToUtf8(className) + " not found");
    return control;
}

// The control's Index must already be reserved through AllocHandle and its slot still empty; an
// occupied slot is never overwritten.
Control* ObjectTable::AdoptControl(Control* control)
{
    TableState& table = Table();
    if (!control || static_cast<uint32_t>(control->Index) >= table.slots.size() || table.slots[control->Index])
        return nullptr;
    table.slots[control->Index] = control;
    return control;
}

Control* ObjectTable::ResolveHandle(const ObjectHandle& handle, int classId)
{
    const std::vector<Control*>& slots = Table().slots;
    // The cast turns a negative index into a huge one, so one comparison covers both ends of the
    // range.
    if (static_cast<uint32_t>(handle.Index) >= slots.size())
        return nullptr;
    Control* control = slots[handle.Index];
    if (!control || control->Index != handle.Index || control->Magic != handle.Magic)
        return nullptr;
    if (classId != 0 && !control->IsKindOf(classId))
        return nullptr;
    return control;
}

// Handles stop resolving at once, while the object itself lives until DeletePendingControls. Queue
// a control once only, as each entry is deleted.
void ObjectTable::QueueControlDeletion(Control* control)
{
    if (!control)
        return;
    Table().pendingDelete.push_back(control);
    control->Magic = 0;
}

void ObjectTable::DestroyControl(Control* control)
{
    if (!control)
        return;
    TableState& table = Table();
    if (static_cast<uint32_t>(control->Index) < table.slots.size() &&
        table.slots[control->Index] == control) {
        // The slot is emptied before the delete, so lookups made by the destructor no longer find
        // the control.
        table.slots[control->Index] = nullptr;
        table.freeSlots.push_back(control->Index);
    }
    delete control;
}

void ObjectTable::DeletePendingControls()
{
    TableState& table = Table();
    // A destructor may queue further controls; they go in the same pass.
    while (!table.pendingDelete.empty()) {
        Control* control = table.pendingDelete.back();
        table.pendingDelete.pop_back();
        DestroyControl(control);
    }
}

size_t ObjectTable::Size() { return Table().slots.size(); }

// Reserved slots count as well, even while they hold no control.
size_t ObjectTable::SlotsInUse() { return Table().slots.size() - Table().freeSlots.size(); }
