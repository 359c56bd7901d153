#pragma once

#include "platform/tasks/CriticalSection.h"

#include <cstdint>
#include <utility>
#include <vector>

class Object;
struct FilletHandle;
struct RenderContext;
class PersistStream;
class Scene;
struct Vec3;

// The objects of a design, twice: in update-priority order (rebuilt and animated in that
// order, the terrain first) and in render-priority order (drawn in that order). Objects added
// or removed while a walk holds the iteration lock are added or removed when the outermost
// walk ends. The list never owns its objects. A design's own list belongs to it; a temporary
// list (an inserted design, a preset file) is bound to the design its objects are read for.
class ObjectList
{
public:
    ObjectList() = default;
    explicit ObjectList(Scene* scene) : m_scene(scene) {}
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    void Add(Object* object, bool markAdded);
    void Remove(Object* object);
    // true increments the lock; false decrements it and, on reaching 0, applies the deferred
    // adds (first) and removes. Returns the new count.
    int LockIteration(bool lock);

    uint32_t NextTopologyPriority() const;
    uint32_t NextRenderPriority(uint32_t priorityClass) const;

    // Re-sorts an order completely after priorities changed; equal priorities keep their order.
    void SortUpdateOrder();
    void SortRenderOrder();

    // The "[SceneObjects]" section: saved objects in update order, then the show/hide filters.
    void Save(PersistStream& stream) const;
    // Reads the section into this list, giving every object a new handle and rewiring links
    // through the stream's map of stored handles; excluded classes are skipped. A stored
    // terrain is read into the terrain of the list's design, and an object of a one-per-design
    // class that design already holds is dropped. Returns the objects loaded, in load order.
    std::vector<Object*> Load(PersistStream& stream, const std::vector<int>* excludedClassIds = nullptr);

    // Moves every object that does not move with a host in the list.
    void TranslateAll(const Vec3& offset);
    // Objects whose screen rectangle lies inside the rubber band (x0, y0, x1, y1), tested in
    // parallel; the order of the result is not defined.
    void FindInRect(int viewKind, const int rect[4], std::vector<Object*>& result);
    // (object, sub-object id) pairs of selected objects inside the rubber band.
    void FindSubObjectsInRect(int viewKind, const int rect[4],
                              std::vector<std::pair<Object*, int>>& result);
    void GetSelectedSubObjects(std::vector<std::pair<Object*, int>>& result);
    // Appends the points of the selected, visible, unlocked objects that may be point-edited in
    // the view whose whole marker lies inside rect (left, top, right, bottom pixels, inclusive).
    void GetSubObjectsInRect(const RenderContext& view, int viewKind, const int rect[4],
                             std::vector<std::pair<Object*, int>>& result);
    // The rounded corners and circles of the objects that may be rounded, visible, unlocked and
    // point-editable in the view (selected ones only when asked).
    void CollectFilletHandles(std::vector<FilletHandle>& out, int viewKind, bool selectedOnly);
    // The shape items of the visible objects that draw in the view kind.
    void CollectShapeItems(std::vector<void*>& items, int viewKind, bool selectedOnly);
    void UpdateHiddenLocked(int viewKind);

    const std::vector<Object*>& UpdateOrder() const { return m_updateOrder; }
    const std::vector<Object*>& RenderOrder() const { return m_renderOrder; }
    // Class id (low 16 bits) with 0x10000 hidden and 0x20000 locked.
    std::vector<uint32_t>& Filters() { return m_filters; }
    const std::vector<uint32_t>& Filters() const { return m_filters; }
    int LockCount() const { return m_lockCount; }
    // The design the list belongs or is bound to; null when none.
    Scene* GetScene() const { return m_scene; }
    void SetScene(Scene* scene) { m_scene = scene; }

private:
    void RemoveAll(const std::vector<Object*>& objects);
    // As Add (marked added) for each object in turn, in one pass over each order.
    void AddAll(const std::vector<Object*>& objects);
    // Puts the object at the end of both orders (deferred as Add does during a walk); the next
    // PlaceAppended, or any other change of the orders, moves every object so appended to where
    // adding them one by one would have put it.
    void Append(Object* object);
    void PlaceAppended();

    std::vector<Object*> m_updateOrder;
    std::vector<Object*> m_renderOrder;
    std::vector<Object*> m_deferredAdds;
    std::vector<Object*> m_deferredRemoves;
    std::vector<uint32_t> m_filters;
    CriticalSection m_resultLock;
    int m_lockCount = 0;
    Scene* m_scene = nullptr;
    // Objects appended from these indices on still wait to be placed by priority.
    bool m_appending = false;
    // The objects appended keep their order among equal priorities (a design read keeps the
    // order it was saved in) instead of each going in front of those appended before it.
    bool m_appendedInOrder = false;
    size_t m_appendedUpdate = 0;
    size_t m_appendedRender = 0;
};

// Holds a list's iteration lock for the scope of one walk; locks nest.
class ObjectListLock
{
public:
    explicit ObjectListLock(ObjectList* list) : m_list(list)
    {
        if (m_list)
            m_list->LockIteration(true);
    }
    ~ObjectListLock()
    {
        if (m_list)
            m_list->LockIteration(false);
    }
    ObjectListLock(const ObjectListLock&) = delete;
    ObjectListLock& operator=(const ObjectListLock&) = delete;

private:
    ObjectList* m_list;
};
