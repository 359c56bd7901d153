// App's object table, kept by objects/ObjectTable, and the open design, kept by
// document/OpenDesign.
#include "app/App.h"
#include "document/OpenDesign.h"
#include "objects/ObjectHandle.h"
#include "objects/ObjectTable.h"

// Forwards App's calls unchanged: the handle and control functions go to ObjectTable, GetScene and
// SetScene to the open-design functions. Nothing is checked, cached or kept here, and arguments
// and results pass through as they are, so a change to how handles resolve or when controls are
// deleted belongs in ObjectTable.
ObjectHandle App::AllocHandle() { return ObjectTable::AllocHandle(); }
Control* App::CreateControl(int classId) { return ObjectTable::CreateControl(classId); }
Control* App::CreateControlByName(std::wstring_view className) { return ObjectTable::CreateControlByName(className); }
Control* App::AdoptControl(Control* control) { return ObjectTable::AdoptControl(control); }
Control* App::ResolveHandle(const ObjectHandle& handle, int classId) { return ObjectTable::ResolveHandle(handle, classId); }
void App::QueueControlDeletion(Control* control) { ObjectTable::QueueControlDeletion(control); }
void App::DestroyControl(Control* control) { ObjectTable::DestroyControl(control); }
void App::DeletePendingControls() { ObjectTable::DeletePendingControls(); }
size_t App::ObjectTableSize() { return ObjectTable::Size(); }
size_t App::ObjectTableSlotsInUse() { return ObjectTable::SlotsInUse(); }

Scene* App::GetScene() { return OpenDesign(); }
void App::SetScene(Scene* scene) { SetOpenDesign(scene); }
