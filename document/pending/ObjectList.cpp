/*
 * Keeps one set of object pointers in two vectors, each ascending by its own priority, so that a
 * walk needs no sorting. Adds and removes apply at once while the lock count is 0; otherwise they
 * queue, and the unlock that brings the count back to 0 replays them through the same Add and
 * Remove. Inserting relies on sorted vectors, so after a priority is changed in place the matching
 * sort has to run first.
 */
#include "document/ObjectList.h"

#include "objects/Object.h"
#include "platform/tasks/ParallelFor.h"

#include <algorithm>

namespace {

// A new object goes in front of the existing objects of equal priority.
template <class Priority>
void InsertByPriority(std::vector<Object*>& order, Object* object, Priority priority)
{
    const uint32_t p = priority(object);
    // Needs an ascending order. With priorities 1, 5, 5, 9 a new 5 stops at the first 5 and goes
    // to index 1; if nothing is as large, it goes to the end.
    auto it = std::find_if(order.begin(), order.end(), [&](Object* o) { return priority(o) >= p; });
    order.insert(it, object);
}

void EraseFirst(std::vector<Object*>& order, Object* object)
{
    auto it = std::find(order.begin(), order.end(), object);
    if (it != order.end())
        order.erase(it);
}

}  // namespace

void ObjectList::Add(Object* object, bool markAdded)
{
    if (markAdded) {
        object->SetStateBits(Object::StateNotBuilt, true);
        object->SetStateBits(Object::StateRemoved, false);
        object->OrChangeMask(0x1);
    }
    if (m_lockCount != 0) {
        m_deferredAdds.push_back(object);
        return;
    }
    // Set only when the object really enters the vectors; a queued add gets it on replay.
    object->SetStateBits(Object::StateInList, true);
    InsertByPriority(m_updateOrder, object, [](Object* o) { return o->GetUpdatePriority(); });
    InsertByPriority(m_renderOrder, object, [](Object* o) { return o->GetRenderPriority(); });
}

void ObjectList::Remove(Object* object)
{
    if (!object)
        return;
    // A queued add is cancelled before the lock is looked at, so an object added and removed in
    // one walk reaches neither order.
    auto deferred = std::find(m_deferredAdds.begin(), m_deferredAdds.end(), object);
    if (deferred != m_deferredAdds.end()) {
        m_deferredAdds.erase(deferred);
        return;
    }
    if (m_lockCount != 0) {
        m_deferredRemoves.push_back(object);
        return;
    }
    EraseFirst(m_updateOrder, object);
    EraseFirst(m_renderOrder, object);
}

int ObjectList::LockIteration(bool lock)
{
    if (lock)
        return ++m_lockCount;
    if (m_lockCount > 0 && --m_lockCount == 0) {
        // Swap out first: an add or remove below may not see the deferred lists it came from.
        std::vector<Object*> adds, removes;
        adds.swap(m_deferredAdds);
        removes.swap(m_deferredRemoves);
        // The count is 0 by now, so these calls change the vectors directly. An object removed and
        // added again during the walk is briefly listed twice, and the removal then takes out one
        // copy.
        for (Object* o : adds)
            if (o)
                Add(o, true);
        for (Object* o : removes)
            if (o)
                Remove(o);
    }
    return m_lockCount;
}

uint32_t ObjectList::NextTopologyPriority() const
{
    uint32_t a = 0x04000000;
    for (Object* o : m_updateOrder) {
        const uint32_t p = o->GetUpdatePriority();
        if (p >= 0x04000000 && p <= 0x04FFFFFF)
            a = std::max(a, p);
    }
    // 0x047FFFFF gives 0x04800000, while the top value 0x04FFFFFF is returned again rather than
    // spilling into the next class.
    return a < 0x05000000 - 1 ? a + 1 : a;
}

uint32_t ObjectList::NextRenderPriority(uint32_t priorityClass) const
{
    uint32_t b = priorityClass;
    for (Object* o : m_updateOrder) {
        const uint32_t r = o->GetRenderPriority();
        if ((r & 0xFF000000u) == (priorityClass & 0xFF000000u))
            b = std::max(b, r);
    }
    return b < priorityClass + 0x01000000u - 1 ? b + 1 : b;
}

void ObjectList::SortUpdateOrder()
{
    std::stable_sort(m_updateOrder.begin(), m_updateOrder.end(),
                     [](Object* a, Object* b) { return a->GetUpdatePriority() < b->GetUpdatePriority(); });
}

void ObjectList::SortRenderOrder()
{
    std::stable_sort(m_renderOrder.begin(), m_renderOrder.end(),
                     [](Object* a, Object* b) { return a->GetRenderPriority() < b->GetRenderPriority(); });
}

void ObjectList::FindInRect(int viewKind, const int rect[4], std::vector<Object*>& result)
{
    LockIteration(true);
    const std::vector<Object*>& objects = m_updateOrder;
    RunInGroups(static_cast<int>(objects.size()), [&](int i) {
        Object* o = objects[i];
        if (o->HasState(Object::StateHidden | Object::StateLocked))
            return;
        const bool draws = viewKind == 2 ? o->HasState(Object::StatePerspective) && (o->GetAdvFlags() & 0x10)
                                         : (o->GetAdvFlags() & 0x8) != 0;
        if (!draws || o->HasHostLink())
            return;
        float r[4];
        o->GetScreenRect(r, viewKind);
        const int a0 = static_cast<int>(r[0]), b0 = static_cast<int>(r[1]);
        // The far edges are exclusive: with rect[2] at 100, an r[2] of 100 gives 99 and fits,
        // while 101 gives 100 and does not.
        const int a1 = static_cast<int>(r[2]) - 1, b1 = static_cast<int>(r[3]) - 1;
        auto inX = [&](int v) { return rect[0] <= v && v < rect[2]; };
        auto inY = [&](int v) { return rect[1] <= v && v < rect[3]; };
        if (inX(a0) && inY(b0) && inX(a1) && inY(b1)) {
            // Groups run in parallel, so the shared append is serialised.
            CriticalSectionLock hold(m_resultLock);
            result.push_back(o);
        }
    });
    LockIteration(false);
}
