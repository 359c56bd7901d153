#pragma once

#include "platform/tasks/CriticalSection.h"

#include <cstdint>
#include <vector>

class Object;
class PersistStream;

// The objects of a design, twice: in update-priority order (rebuilt and animated in that
// order, the terrain first) and in render-priority order (drawn in that order). Objects added
// or removed while a walk holds the iteration lock are added or removed when the outermost
// walk ends. The list never owns its objects.
class ObjectList
{
public:
    ~ObjectList() = default;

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

    // Objects whose screen rectangle lies inside the rubber band, tested in parallel; the order
    // of the result is not defined.
    void FindInRect(int viewKind, const int rect[4], std::vector<Object*>& result);

    const std::vector<Object*>& UpdateOrder() const { return m_updateOrder; }
    const std::vector<Object*>& RenderOrder() const { return m_renderOrder; }
    std::vector<uint32_t>& Filters() { return m_filters; }
    int LockCount() const { return m_lockCount; }

private:
    std::vector<Object*> m_updateOrder;
    std::vector<Object*> m_renderOrder;
    std::vector<Object*> m_deferredAdds;
    std::vector<Object*> m_deferredRemoves;
    // Class id (low 16 bits) with 0x10000 hidden and 0x20000 locked.
    std::vector<uint32_t> m_filters;
    CriticalSection m_resultLock;
    int m_lockCount = 0;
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
