#pragma once

// The object table: every control lives in a slot named by its handle (objects/ObjectHandle.h).
// The table owns its controls; everyone else keeps handles, which stop resolving once a control
// is released. App's object-table operations forward here.
#include <cstddef>
#include <string_view>

class Control;
struct ObjectHandle;

namespace ObjectTable {

// A new handle: the most recently freed slot, else a new one; Magic is the creation serial.
ObjectHandle AllocHandle();
// Creates through the creator registry and stores the control in its slot; null for an abstract
// class. An unknown id or name is a fatal error.
Control* CreateControl(int classId);
Control* CreateControlByName(std::wstring_view className);
// Stores a control made outside the creator registry (with a handle from AllocHandle) in its
// empty slot, so that its handle resolves; null when the slot is taken or out of range.
Control* AdoptControl(Control* control);
// The control the handle names, or null: slot in range, occupied, same Index and Magic, and of
// the class when classId is not 0.
Control* ResolveHandle(const ObjectHandle& handle, int classId = 0);
// Queues the control for deletion at the start of the next frame; its handle stops resolving at
// once.
void QueueControlDeletion(Control* control);
// Drops a control at once: its slot is cleared, its index freed, the control deleted.
void DestroyControl(Control* control);
// Deletes the queued controls, last queued first, and frees their slots.
void DeletePendingControls();
size_t Size();
// Slots that hold an object or the null of an abstract class: the size less the free slots.
size_t SlotsInUse();

} // namespace ObjectTable
