#pragma once

// The objects and sub-objects commands hold, by handle, so that an object deleted by other
// means simply drops out; and the steps several commands share.
#include "core/Mat4.h"
#include "objects/ObjectHandle.h"

#include <cstdint>
#include <utility>
#include <vector>

class LayerTable;
class Object;
class Scene;

using HandleList = std::vector<ObjectHandle>;
// (object, sub-object id).
using SubObjectPairs = std::vector<std::pair<Object*, int>>;
using SubObjectHandlePairs = std::vector<std::pair<ObjectHandle, int>>;

HandleList ToHandles(const std::vector<Object*>& objects);
// The objects that still resolve, in order.
std::vector<Object*> ResolveObjects(const HandleList& handles);
SubObjectHandlePairs ToHandlePairs(const SubObjectPairs& pairs);
SubObjectPairs ResolvePairs(const SubObjectHandlePairs& pairs);

// Queues each object that still resolves for deletion; its handle stops resolving at once.
void DeleteObjects(const HandleList& handles);
void AddObjects(Scene& scene, const HandleList& handles);
void RemoveObjects(Scene& scene, const HandleList& handles);
// Appends the dependents of each object (all of them) to handles, once each.
void AppendDependents(HandleList& handles, const std::vector<Object*>& objects);

// The first type filter entry of the class, or null.
uint32_t* FindFilterEntry(std::vector<uint32_t>& filters, int classId);
// Removes the first entry of the class from the list; answers whether the entry hid or locked
// the class.
bool RemoveFilterEntry(std::vector<uint32_t>& filters, int classId);
// Copies of the dependent objects, each reattached to whichever host suits its place; copies
// left without a host are dropped at once (they never entered the design).
HandleList ReattachCopies(const HandleList& dependents, const std::vector<Object*>& hosts);

// Tells the user, with an information box, what a command changed for them (string id).
void ShowCommandInfo(int stringId);
// Tells the user, with an error box (and a log line of its text), why a command failed.
void ShowCommandError(int stringId);
// Puts the type filters in place; the grass map and the snow cover follow what the design holds.
void ApplyTypeFilters(Scene& scene, const std::vector<uint32_t>& filters);
// Sets (on) or clears the locked flag of the layers in unlock and the hidden flag of those in
// unhide; indices outside the table are skipped.
void SetLayerFlags(LayerTable& table, const std::vector<int>& unlock, const std::vector<int>& unhide, bool on);

// The dependent objects' placements, put back after the outline they stand on is restored.
class DependentPlacements
{
public:
    void Record(const Object* host);
    void Restore() const;

private:
    std::vector<std::pair<ObjectHandle, Mat4>> m_entries;
};
