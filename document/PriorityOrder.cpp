/*
 * Collects the members of one priority class, sorts them by their current number, shifts the
 * selected ones within that sequence and writes the resulting positions back as priorities. The
 * shift works on a plain vector, and the numbers are derived from it afterwards. The returned
 * records hold the old and new number of each member, which ApplyPriorityChanges can write again
 * in either direction.
 */
#include "document/PriorityOrder.h"
#include "core/Box3.h"
#include "document/Scene.h"
#include "objects/Object.h"

#include <algorithm>

namespace {

constexpr uint32_t kClassMask = 0xFF000000u;

uint32_t PriorityOf(const Object* o, bool updateClass)
{
    return updateClass ? o->GetUpdatePriority() : o->GetRenderPriority();
}

// Plan extents overlap (touching counts).
bool OverlapInPlan(const Object* a, const Object* b)
{
    const Box3 p = a->GetBounds3D(), q = b->GetBounds3D();
    return !(p.minX > q.maxX || q.minX > p.maxX || p.minZ > q.maxZ || q.minZ > p.maxZ);
}

// Each selected object, from the last down, moves past the first object after it that
// overlaps it, unless that one is selected too.
void BringForward(std::vector<Object*>& order)
{
    for (int k = int(order.size()) - 1; k >= 0;) {
        Object* s = order[k];
        int passed = -1;
        if (s->IsSelected()) {
            for (int j = k + 1; j < int(order.size()); ++j) {
                if (OverlapInPlan(s, order[j])) {
                    // A selected object in the way stops the move, so overlapping selected objects
                    // keep their order among themselves.
                    if (!order[j]->IsSelected())
                        passed = j;
                    break;
                }
            }
        }
        if (passed == -1) {
            --k;
            continue;
        }
        order.erase(order.begin() + k);
        // The erase moved the later objects down by one, so index passed now lies just behind the
        // object passed. With A selected and overlapping C in A B C, passed is 2 and the result is
        // B C A.
        order.insert(order.begin() + passed, s);
        // Position k now holds the next object; look at it again.
    }
}

} // namespace

std::vector<PriorityChange> ReorderPriorityClass(Scene* scene, bool updateClass,
                                                 uint32_t priorityClass, PriorityMove move)
{
    std::vector<PriorityChange> changes;
    if (!scene)
        return changes;
    ObjectListLock lock(&scene->GetObjectList());
    std::vector<Object*> members;
    size_t selected = 0;
    for (Object* o : scene->Objects()) {
        // The top byte is the class and the rest the number: 0x05000003 belongs to class
        // 0x05000000. priorityClass must have its low 24 bits clear, or nothing matches.
        if ((PriorityOf(o, updateClass) & kClassMask) != priorityClass)
            continue;
        members.push_back(o);
        if (o->IsSelected())
            ++selected;
    }
    if (members.empty() || selected == 0 || selected == members.size())
        return changes;
    // Stable, so members sharing a number keep their list order.
    std::stable_sort(members.begin(), members.end(), [&](const Object* a, const Object* b) {
        return PriorityOf(a, updateClass) < PriorityOf(b, updateClass);
    });
    const std::vector<Object*> sorted = members;
    switch (move) {
    case PriorityMove::ToFront:
    case PriorityMove::ToBack: {
        const bool selectedFirst = move == PriorityMove::ToBack;
        // Higher numbers are further in front. With S selected in A S B, ToFront gives A B S and
        // ToBack gives S A B.
        std::stable_partition(members.begin(), members.end(),
                              [&](const Object* o) { return o->IsSelected() == selectedFirst; });
        break;
    }
    case PriorityMove::Forward:
        BringForward(members);
        break;
    case PriorityMove::Backward:
        // Backward is Forward on the mirrored list. If S overlaps just A in A B S, the mirrored S
        // B A becomes B A S, which mirrors back to S A B.
        std::reverse(members.begin(), members.end());
        BringForward(members);
        std::reverse(members.begin(), members.end());
        break;
    }
    bool changed = members != sorted;
    for (size_t i = 0; i < members.size(); ++i) {
        Object* o = members[i];
        const uint32_t before = PriorityOf(o, updateClass);
        const uint32_t after = priorityClass + static_cast<uint32_t>(i) + 1;
        // Closing a gap counts as a change too: numbers 1, 2, 5 become 1, 2, 3 even when the order
        // stays.
        changed = changed || before != after;
        if (updateClass)
            o->SetUpdatePriority(after);
        else
            o->SetRenderPriority(after);
        changes.push_back({o->Handle(), before, after});
    }
    if (!changed)
        changes.clear();
    return changes;
}

void ApplyPriorityChanges(const std::vector<PriorityChange>& changes, bool updateClass, bool undo)
{
    // The records do not say which priority they hold, so updateClass must be the value given to
    // ReorderPriorityClass.
    for (const PriorityChange& c : changes) {
        Object* o = Object::FromHandle(c.object);
        if (!o)
            continue;
        const uint32_t value = undo ? c.before : c.after;
        if (updateClass)
            o->SetUpdatePriority(value);
        else
            o->SetRenderPriority(value);
    }
}
