#include "document/ObjectList.h"

#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/TextCompare.h"
#include "core/Vec3.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "objects/FilletHandle.h"
#include "objects/Object.h"
#include "objects/ObjectReading.h"
#include "objects/ObjectTable.h"
#include "objects/PersistValues.h"
#include "platform/tasks/ParallelFor.h"
#include "shape/ShapeViewState.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// A new object goes in front of the existing objects of equal priority.
template <class Priority>
void InsertByPriority(std::vector<Object*>& order, Object* object, Priority priority)
{
    const uint32_t p = priority(object);
    auto it = std::find_if(order.begin(), order.end(), [&](Object* o) { return priority(o) >= p; });
    order.insert(it, object);
}

// As InsertByPriority for each object appended after the first `first`, in the order they were
// appended, in one pass: a design of thousands of objects shifted its whole order once per
// object. An object goes in front of the first one whose priority is at least its own, which is
// the first whose running largest priority is: those running values never fall, and an object
// put in keeps them, so the objects are in the order of those values, each new one in front of
// the old ones of its value and of the new ones added before it. inOrder: the new ones of a
// value keep the order they were appended in (still in front of the old ones).
template <class Priority>
void PlaceAppendedByPriority(std::vector<Object*>& order, size_t first, Priority priority, bool inOrder)
{
    if (first >= order.size())
        return;
    struct Keyed
    {
        uint32_t key;
        Object* object;
    };
    std::vector<Keyed> old, added;
    old.reserve(first);
    added.reserve(order.size() - first);
    uint32_t most = 0;
    for (size_t i = 0; i < first; ++i) {
        most = std::max(most, priority(order[i]));
        old.push_back({most, order[i]});
    }
    if (inOrder)
        for (size_t i = first; i < order.size(); ++i)
            added.push_back({priority(order[i]), order[i]});
    else
        for (size_t i = order.size(); i-- > first;)
            added.push_back({priority(order[i]), order[i]});
    const auto before = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    std::stable_sort(added.begin(), added.end(), before);
    size_t a = 0, o = 0, out = 0;
    while (a < added.size() || o < old.size())
        order[out++] = o == old.size() || (a < added.size() && !before(old[o], added[a])) ? added[a++].object
                                                                                           : old[o++].object;
}

void EraseFirst(std::vector<Object*>& order, Object* object)
{
    auto it = std::find(order.begin(), order.end(), object);
    if (it != order.end())
        order.erase(it);
}

// Whether the object draws in a view of that kind (2 is the perspective view).
bool DrawsInView(const Object* o, int viewKind)
{
    if (viewKind == 2)
        return o->HasState(Object::StatePerspective) && (o->AdvFlags & Object::AdvRenderPerspective);
    return (o->AdvFlags & Object::AdvRenderPlan) != 0;
}

bool Pickable(const Object* o, int viewKind)
{
    return !o->HasState(Object::StateHidden | Object::StateLocked) && DrawsInView(o, viewKind);
}

// A screen rectangle lies inside the rubber band when its first pixel and its last pixel do.
bool RectInside(const int band[4], const float r[4])
{
    const int a0 = static_cast<int>(r[0]), b0 = static_cast<int>(r[1]);
    const int a1 = static_cast<int>(r[2]) - 1, b1 = static_cast<int>(r[3]) - 1;
    auto inX = [&](int v) { return band[0] <= v && v < band[2]; };
    auto inY = [&](int v) { return band[1] <= v && v < band[3]; };
    return inX(a0) && inY(b0) && inX(a1) && inY(b1);
}

// The class id a stored class name stands for; 0 when no class is registered under it.
int RegisteredClassId(std::wstring_view name)
{
    ControlCreator* creator = FindCreatorByName(name);
    return creator ? creator->ClassId() : 0;
}

uint32_t UpdatePriorityOf(Object* o) { return o->GetUpdatePriority(); }
uint32_t RenderPriorityOf(Object* o) { return o->GetRenderPriority(); }

void MarkAdded(Object* object)
{
    object->SetStateBits(Object::StateNotBuilt, true);
    object->SetStateBits(Object::StateRemoved, false);
    object->OrChangeMask(0x1);
}

bool DesignHoldsClass(Scene* scene, int classId)
{
    if (!scene)
        return false;
    ObjectList& list = scene->GetObjectList();
    ObjectListLock lock(&list);
    for (Object* o : list.UpdateOrder())
        if (o->IsKindOf(classId))
            return true;
    return false;
}

}  // namespace

void ObjectList::Add(Object* object, bool markAdded)
{
    if (m_scene)
        object->SetListOwner(m_scene);
    if (markAdded)
        MarkAdded(object);
    if (m_lockCount != 0) {
        m_deferredAdds.push_back(object);
        return;
    }
    PlaceAppended();
    object->SetStateBits(Object::StateInList, true);
    InsertByPriority(m_updateOrder, object, UpdatePriorityOf);
    InsertByPriority(m_renderOrder, object, RenderPriorityOf);
}

void ObjectList::AddAll(const std::vector<Object*>& objects)
{
    for (Object* object : objects)
        Append(object);
    PlaceAppended();
}

void ObjectList::Append(Object* object)
{
    if (m_lockCount != 0) {
        Add(object, true);
        return;
    }
    if (m_scene)
        object->SetListOwner(m_scene);
    if (!m_appending) {
        m_appending = true;
        m_appendedUpdate = m_updateOrder.size();
        m_appendedRender = m_renderOrder.size();
    }
    MarkAdded(object);
    object->SetStateBits(Object::StateInList, true);
    m_updateOrder.push_back(object);
    m_renderOrder.push_back(object);
}

void ObjectList::PlaceAppended()
{
    if (!m_appending)
        return;
    m_appending = false;
    PlaceAppendedByPriority(m_updateOrder, m_appendedUpdate, UpdatePriorityOf, m_appendedInOrder);
    PlaceAppendedByPriority(m_renderOrder, m_appendedRender, RenderPriorityOf, m_appendedInOrder);
    m_appendedInOrder = false;
}

void ObjectList::Remove(Object* object)
{
    if (!object)
        return;
    auto deferred = std::find(m_deferredAdds.begin(), m_deferredAdds.end(), object);
    if (deferred != m_deferredAdds.end()) {
        m_deferredAdds.erase(deferred);
        return;
    }
    if (m_lockCount != 0) {
        m_deferredRemoves.push_back(object);
        return;
    }
    PlaceAppended();
    EraseFirst(m_updateOrder, object);
    EraseFirst(m_renderOrder, object);
}

// As Remove for each object in turn, with one pass over each order for the whole batch: a
// design being cleared removes every object under one lock.
void ObjectList::RemoveAll(const std::vector<Object*>& objects)
{
    // Each object with the number of times it was asked for, sorted by address: a design of
    // thousands of objects made three hash nodes for each.
    std::vector<std::pair<Object*, int>> pending;
    pending.reserve(objects.size());
    for (Object* o : objects) {
        if (!o)
            continue;
        auto deferred = std::find(m_deferredAdds.begin(), m_deferredAdds.end(), o);
        if (deferred != m_deferredAdds.end())
            m_deferredAdds.erase(deferred);
        else
            pending.emplace_back(o, 1);
    }
    if (pending.empty())
        return;
    PlaceAppended();
    const auto byAddress = [](const std::pair<Object*, int>& a, Object* b) { return std::less<Object*>()(a.first, b); };
    std::sort(pending.begin(), pending.end(), [&](const auto& a, const auto& b) { return byAddress(a, b.first); });
    size_t kept = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (kept > 0 && pending[kept - 1].first == pending[i].first)
            ++pending[kept - 1].second;
        else
            pending[kept++] = pending[i];
    }
    pending.resize(kept);
    std::vector<int> left(pending.size());
    for (std::vector<Object*>* order : {&m_updateOrder, &m_renderOrder}) {
        for (size_t i = 0; i < pending.size(); ++i)
            left[i] = pending[i].second;
        std::erase_if(*order, [&](Object* o) {
            auto it = std::lower_bound(pending.begin(), pending.end(), o, byAddress);
            return it != pending.end() && it->first == o && left[size_t(it - pending.begin())]-- > 0;
        });
    }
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
        std::erase(adds, nullptr);
        AddAll(adds);
        RemoveAll(removes);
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
    // The last value of the class is reused rather than spilling into the next class.
    return a < 0x04FFFFFF ? a + 1 : a;
}

uint32_t ObjectList::NextRenderPriority(uint32_t priorityClass) const
{
    uint32_t b = priorityClass;
    for (Object* o : m_updateOrder) {
        const uint32_t r = o->GetRenderPriority();
        if ((r & 0xFF000000u) == (priorityClass & 0xFF000000u))
            b = std::max(b, r);
    }
    return b < (priorityClass | 0x00FFFFFFu) ? b + 1 : b;
}

void ObjectList::SortUpdateOrder()
{
    PlaceAppended();
    std::stable_sort(m_updateOrder.begin(), m_updateOrder.end(),
                     [](Object* a, Object* b) { return a->GetUpdatePriority() < b->GetUpdatePriority(); });
}

void ObjectList::SortRenderOrder()
{
    PlaceAppended();
    std::stable_sort(m_renderOrder.begin(), m_renderOrder.end(),
                     [](Object* a, Object* b) { return a->GetRenderPriority() < b->GetRenderPriority(); });
}

void ObjectList::FindInRect(int viewKind, const int rect[4], std::vector<Object*>& result)
{
    ObjectListLock lock(this);
    const std::vector<Object*>& objects = m_updateOrder;
    RunInGroups(static_cast<int>(objects.size()), [&](int i) {
        Object* o = objects[i];
        if (!Pickable(o, viewKind) || o->GetHostLink().Index != -1)
            return;
        float r[4];
        o->GetScreenRect(r, viewKind);
        if (RectInside(rect, r)) {
            CriticalSectionLock hold(m_resultLock);
            result.push_back(o);
        }
    });
}

void ObjectList::FindSubObjectsInRect(int viewKind, const int rect[4],
                                      std::vector<std::pair<Object*, int>>& result)
{
    // Points are projected through the view the cursor is in; another view has no matrices here.
    const ShapeViewState& state = ShapeViewState::Current();
    if (!state.view || state.viewKind != viewKind)
        return;
    ObjectListLock lock(this);
    std::vector<int> ids;
    for (Object* o : m_updateOrder) {
        if (!o->IsSelected() || !Pickable(o, viewKind))
            continue;
        ids.clear();
        o->ListSubObjects(ids);
        for (int id : ids) {
            const Rect2 screen = o->GetSubObjectScreenRect(*state.view, id);
            const float r[4] = {screen.minX, screen.minY, screen.maxX, screen.maxY};
            if (RectInside(rect, r))
                result.emplace_back(o, id);
        }
    }
}

namespace {
// Whether the point tools may edit the object's points in a view of that kind.
bool PointEditable(const Object* o, int viewKind)
{
    return o->IsSelected() && Pickable(o, viewKind);
}
} // namespace

void ObjectList::GetSubObjectsInRect(const RenderContext& view, int viewKind, const int rect[4],
                                     std::vector<std::pair<Object*, int>>& result)
{
    // A point counts when its whole marker, 7 pixels each way at 96 DPI, lies in the rectangle.
    const float half = 7.0f * ShapeViewState::DisplayScale();
    ObjectListLock lock(this);
    std::vector<int> ids;
    for (Object* o : m_updateOrder) {
        if (!PointEditable(o, viewKind))
            continue;
        ids.clear();
        o->ListSubObjects(ids);
        for (int id : ids) {
            const Rect2 r = o->GetSubObjectScreenRect(view, id);
            if (!(r.minX <= r.maxX))
                continue;
            if (float(rect[0]) <= r.minX - half && float(rect[1]) <= r.minY - half &&
                r.maxX + half <= float(rect[2]) && r.maxY + half <= float(rect[3]))
                result.emplace_back(o, id);
        }
    }
}

void ObjectList::CollectFilletHandles(std::vector<FilletHandle>& out, int viewKind, bool selectedOnly)
{
    ObjectListLock lock(this);
    for (Object* o : m_updateOrder)
        if (o->CanRoundCorners() && Pickable(o, viewKind) && (!selectedOnly || o->IsSelected()))
            o->CollectFilletHandles(out);
}

void ObjectList::GetSelectedSubObjects(std::vector<std::pair<Object*, int>>& result)
{
    result.clear();
    ObjectListLock lock(this);
    std::vector<int> ids;
    for (Object* o : m_updateOrder) {
        if (o->HasState(Object::StateHidden | Object::StateLocked) || !o->IsSelected())
            continue;
        ids.clear();
        o->ListSubObjects(ids);
        for (int id : ids)
            if (o->IsSubObjectSelected(id))
                result.emplace_back(o, id);
    }
}

void ObjectList::CollectShapeItems(std::vector<void*>& items, int viewKind, bool selectedOnly)
{
    ObjectListLock lock(this);
    for (Object* o : m_updateOrder)
        if (o->HasShape() && Pickable(o, viewKind) && (!selectedOnly || o->IsSelected()))
            o->CollectShapeItems(items);
}

void ObjectList::UpdateHiddenLocked(int viewKind)
{
    ObjectListLock lock(this);
    for (Object* o : m_renderOrder)
        o->UpdateHiddenLocked(viewKind);
}

void ObjectList::TranslateAll(const Vec3& offset)
{
    ObjectListLock lock(this);
    for (Object* o : m_updateOrder) {
        Object* host = o->GetHost();
        if (host && std::find(m_updateOrder.begin(), m_updateOrder.end(), host) != m_updateOrder.end())
            continue;  // moves with its host
        o->Translate(o->GetTransform(), o->GetPosition(), offset);
    }
}

void ObjectList::Save(PersistStream& stream) const
{
    WriteIntValue(stream, L"[SceneObjects]", 0);
    for (Object* o : m_updateOrder) {
        if (!o->HasState(Object::StateSaved))
            continue;
        stream.WriteValue(L"[Class]", o->ClassName());
        WriteIntValue(stream, L"Index", o->Index);
        WriteUnsignedValue(stream, L"Magic", o->Magic);
        o->Save(stream);
    }
    stream.WriteValue(L"[Class]", L"END_OBJECTS");
    WriteIntValue(stream, L"FilterCount", static_cast<int>(m_filters.size()));
    for (size_t i = 0; i < m_filters.size(); ++i)
        WriteIntValue(stream, std::to_wstring(i), static_cast<int>(m_filters[i]));
}

std::vector<Object*> ObjectList::Load(PersistStream& stream, const std::vector<int>* excludedClassIds)
{
    using namespace std::string_view_literals;  // names whose length is known without a call
    std::vector<Object*> loaded;
    if (!SeekToLineStartingWith(stream, L"[SceneObjects]="sv))
        return loaded;
    stream.ReadValue(L"[SceneObjects]"sv);
    ObjectReadReport report;
    std::wstring className;
    for (;;) {
        const size_t recordStart = stream.Tell();
        SeekToLineStartingWith(stream, L"[Class]="sv);
        if (!stream.ReadValue(L"[Class]"sv)) {
            stream.Seek(recordStart);
            break;
        }
        className = stream.Value();
        if (EqualNoCase(className, L"END_OBJECTS"sv))
            break;
        if (excludedClassIds && std::find(excludedClassIds->begin(), excludedClassIds->end(),
                                          RegisteredClassId(className)) != excludedClassIds->end())
            continue;  // the next scan passes over its lines
        ObjectHandle stored;
        ReadObjectHandle(stored, stream);
        if (EqualNoCase(className, L"RoamviewCamera"sv))
            className = L"RoamCam";
        Control* control;
        if (EqualNoCase(className, L"Terrain"sv) && m_scene && m_scene->GetTerrain())
            control = m_scene->GetTerrain();
        else
            control = CreateControlForReading(className, stream, report);
        if (!control)
            continue;
        if (!control->IsObject()) {
            // A stored record of a control that is no design object (a damaged file) is dropped.
            ObjectTable::DestroyControl(control);
            continue;
        }
        auto* object = static_cast<Object*>(control);
        stream.ObjectMap()[stored] = object;
        object->Load(stream);
        if (object->IsTerrain())
            continue;
        if (object->HasState(Object::StateSingleInstance) &&
            DesignHoldsClass(m_scene, object->ClassId())) {
            stream.ObjectMap().erase(stored);
            ObjectTable::DestroyControl(object);
            continue;
        }
        // Added one by one, each would go in front of those read before it of its priority, and
        // every open and save would turn the design's order round: it keeps the order it was
        // saved in.
        if (loaded.empty())
            PlaceAppended();
        Append(object);
        if (m_appending)
            m_appendedInOrder = true;
        loaded.push_back(object);
    }
    PlaceAppended();
    for (auto it = loaded.begin(); it != loaded.end();) {
        Object* object = *it;
        object->ResolveLinks(stream.ObjectMap());
        if (object->IsValid()) {
            ++it;
            continue;
        }
        Remove(object);
        for (auto& entry : stream.ObjectMap())
            if (entry.second == object)
                entry.second = nullptr;
        ObjectTable::DestroyControl(object);
        it = loaded.erase(it);
    }
    int count = 0;
    ReadIntValue(stream, L"FilterCount"sv, count);
    m_filters.assign(static_cast<size_t>(std::clamp(count, 0, 65536)), 0);
    for (size_t i = 0; i < m_filters.size(); ++i) {
        int value = 0;
        ReadIntValue(stream, std::to_wstring(i), value);
        m_filters[i] = static_cast<uint32_t>(value);
    }
    ReportUnreadObjects(report);
    return loaded;
}
