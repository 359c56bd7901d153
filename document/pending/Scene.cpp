/*
 * Keeps the open design current from frame to frame. Adding, removing and rebuilding objects
 * leaves change masks and dirty rectangles behind; Update sorts the orders, walks the objects in
 * update order, rebuilds those that are marked or lie in a dirty area, then animates and empties
 * the rectangles. Walks hold the list's iteration lock, so objects may be added or removed from
 * inside them. Effects are tracked separately by handle, and picks go through the pools and the
 * grid.
 */
#include "document/Scene.h"

#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "app/FrameTiming.h"
#include "app/ObjectTable.h"
#include "core/PickQuery.h"
#include "core/WaitCursor.h"
#include "settings/LotSettings.h"
#include "terrain/Terrain.h"
#include "water/pools/Pool.h"

#include <chrono>

namespace {

bool OverlapsXZ(const Box3& b, const Rect2& r)
{
    return b.minX <= r.maxX && r.minX <= b.maxX && b.minZ <= r.maxY && r.minY <= b.maxZ;
}

void ExtendRect(Rect2& r, const Box3& b) { Rect2Union(r, Rect2{b.minX, b.minZ, b.maxX, b.maxZ}); }

uint64_t Microseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Holds the update nesting count and the list's iteration lock for one walk, on every path.
struct UpdateScope
{
    UpdateScope(int& nesting, ObjectList& list) : nesting(nesting), lock(&list) { ++nesting; }
    // This body runs before the members are destroyed, so the nesting count has already dropped
    // when the lock goes and queued adds and removes are applied.
    ~UpdateScope() { --nesting; }
    int& nesting;
    ObjectListLock lock;
};

}  // namespace

Scene::Scene(ObjectHandle handle) : Control(handle), m_path(L"")
{
    for (Rect2& r : m_dirty)
        r = kEmptyRect2;
    m_grid = std::make_unique<SpatialGrid>();
    m_effectLibrary = std::make_unique<EffectLibrary>();
}

Scene::~Scene() { Clear(); }

bool Scene::IsKindOf(int classId) const { return classId == kClassId || classId == Control::kClassId; }

void Scene::AddObject(Object* object)
{
    m_objects.Add(object, true);
    object->MarkChanged(1);
    if (object->HasState(Object::StateSaved) && object->HasState(Object::StateSelected))
        m_selectionChanged = true;
}

void Scene::RemoveObject(Object* object)
{
    if (!object)
        return;
    object->SetStateBits(Object::StateInList, false);
    // Set before the list removal, which waits while a walk holds the lock; until then the rebuild
    // and animation loops skip the object by this flag.
    object->SetStateBits(Object::StateRemoved, true);
    AddDirtyBounds(object);
    m_objects.Remove(object);
    if (m_grid)
        m_grid->RemoveObject(object);
    object->OnRemoved();
    if (object->IsSelected())
        m_selectionChanged = true;
    m_lastRebuildFrame = FrameCount;
}

void Scene::AddDirtyBounds(Object* object)
{
    const Box3 b = object->GetBounds3D();
    if (!Box3IsEmpty(b)) {
        Box3Extend(m_designBounds, Box3Min(b));
        Box3Extend(m_designBounds, Box3Max(b));
    }
    if (b.minX <= b.maxX && b.minZ <= b.maxZ) {
        bool below = false;
        // Objects below class 0x07000000 can dirty the terrain. From there on a ground-like object
        // dirties what lies above it, and one that models stand on dirties the model area alone.
        if (object->GetUpdateClass() >= 0x07000000u) {
            if (object->HasState(Object::StateGroundLike))
                below = true;
            else if (object->HasState(Object::StateModelsStandOn))
                ExtendRect(m_dirty[kModelArea], b);
        } else if (object->AffectsTerrain() && GetLotSettings().TerrainResIndex != 1) {
            ExtendRect(m_dirty[kTerrainArea], b);
            below = true;
        }
        if (below) {
            ExtendRect(m_dirty[kBelowArea], b);
            ExtendRect(m_dirty[kModelArea], b);
        }
        if (object->HasState(Object::StateDirtiesAccents))
            ExtendRect(m_dirty[kAccentArea], b);
    }
    const int classId = object->GetClassId();
    // The stamps are empty until ResetDesign sizes them, and class ids past the end are ignored.
    if (classId >= 0 && classId < static_cast<int>(m_classChangeStamps.size()))
        m_classChangeStamps[classId] = FrameCount;
}

void Scene::RebuildObject(Object* object)
{
    const uint64_t t0 = Microseconds();
    // Called again after Rebuild: this call covers the old footprint, the second one the new. An
    // object going from x 0..40 to 100..140 leaves a dirty span of 0..140.
    AddDirtyBounds(object);
    object->Rebuild();
    object->SetBuildFrame(FrameCount);
    object->SetChangeMask(0);
    if (m_grid)
        m_grid->InsertObject(object);
    AddDirtyBounds(object);
    object->SetStateBits(Object::StateNotBuilt, false);
    m_lastRebuildFrame = FrameCount;
    const uint64_t took = Microseconds() - t0;
    if (took > 5000000)
        App::Log("%s build time: %.1fs", object->GetClassName(), took / 1e6);
}

void Scene::SortOrders()
{
    // Has to happen before Update starts its walk, as a sort inside the walk would shift objects
    // past the loop's position.
    if (m_updateOrderDirty) {
        m_objects.SortUpdateOrder();
        m_updateOrderDirty = false;
    }
    if (m_renderOrderDirty) {
        m_objects.SortRenderOrder();
        m_renderOrderDirty = false;
    }
}

void Scene::Update()
{
    SortOrders();
    std::unique_ptr<WaitCursor> waitCursor;
    {
        UpdateScope scope(m_updateNesting, m_objects);
        m_editedThisFrame = false;
        for (Object* o : m_objects.UpdateOrder()) {
            if (o->IsBeingEdited()) {
                o->Rebuild();
                if (m_grid)
                    m_grid->InsertObject(o);
                m_editedThisFrame = true;
            }
        }
        // Returning here leaves the dirty rectangles and the pending change masks in place, so the
        // first update without an edit works them off.
        if (m_editedThisFrame)
            return;  // everything else waits until the drag ends

        if (m_terrain)
            m_terrain->Update(m_objects, m_dirty[kTerrainArea], waitCursor);
        if (m_grid)
            m_grid->Refresh();
        // Each union takes in the area widened just before it, so the order matters: a terrain
        // change reaches all the later areas.
        Rect2Union(m_dirty[kBelowArea], m_dirty[kTerrainArea]);
        Rect2Union(m_dirty[kModelArea], m_dirty[kBelowArea]);
        Rect2Union(m_dirty[kAccentArea], m_dirty[kModelArea]);

        const std::vector<Object*>& order = m_objects.UpdateOrder();
        bool poolsLinked = false;
        // Index 0 is the terrain, updated above. RebuildObject widens m_dirty as the walk goes on,
        // so a rebuilt object can mark those after it in this update but not those before it; the
        // update order must therefore follow dependency.
        for (size_t k = 1; k < order.size(); ++k) {
            Object* o = order[k];
            if (o->HasState(Object::StateRemoved))
                continue;
            const Box3 b = o->GetBounds3D();
            if (!o->IsAbsoluteElevation()) {
                // The first match has the widest mask: 0x70000 contains 0x60000, which contains
                // 0x40000. A level 2 object is marked by the below area but not by the model area
                // alone; a level 3 object is marked by either.
                if (OverlapsXZ(b, m_dirty[kTerrainArea]))
                    o->OrChangeMask(0x70000);
                else if (OverlapsXZ(b, m_dirty[kBelowArea]) && o->GetDependencyLevel() >= 2)
                    o->OrChangeMask(0x60000);
                else if (OverlapsXZ(b, m_dirty[kModelArea]) && o->GetDependencyLevel() >= 3)
                    o->OrChangeMask(0x40000);
            }
            if (o->GetUpdatePriority() == 0x17000000u && OverlapsXZ(b, m_dirty[kAccentArea]))
                o->OrChangeMask(0x1);
            if (o->GetChangeMask() != 0) {
                if (!waitCursor)
                    waitCursor = std::make_unique<WaitCursor>();
                RebuildObject(o);
            }
            // True at the last object of class 0x09000000, when the others of that class have been
            // rebuilt. With none present, the first remaining object of a later class serves. This
            // relies on the ascending order.
            const bool lastPool = o->GetUpdateClass() >= 0x09000000u &&
                                  (k + 1 == order.size() || order[k + 1]->GetUpdateClass() > 0x09000000u);
            if (!poolsLinked && lastPool && m_lastRebuildFrame != 0) {
                poolsLinked = true;
                Pool::LinkAll(order, m_pools);
            }
        }
        AnimateAll();

        if (m_selectionChanged) {
            // Cleared before the callback, so a selection change made inside it is kept for the
            // next update.
            m_selectionChanged = false;
            if (onRefreshPropertyPanel)
                onRefreshPropertyPanel();
        }
        for (Rect2& r : m_dirty)
            r = kEmptyRect2;
    }
    waitCursor.reset();
    // A rebuild in frame 120 leaves 120 here, so nothing is sent in that frame. An update in frame
    // 121 without rebuilds sends the notice once and sets 0, which stands for nothing pending.
    // This update's own lock is released by then.
    if (m_lastRebuildFrame != 0 && m_lastRebuildFrame != FrameCount) {
        Notify(7);
        m_lastRebuildFrame = 0;
        m_designBounds = kEmptyBox3;
    }
}

void Scene::RebuildChanged()
{
    // Does no sorting and no area cascade, and leaves the dirty rectangles filled, so the next
    // Update still spreads what these rebuilds touched.
    UpdateScope scope(m_updateNesting, m_objects);
    const std::vector<Object*>& order = m_objects.UpdateOrder();
    for (size_t k = 1; k < order.size(); ++k)
        if (!order[k]->HasState(Object::StateRemoved) && order[k]->GetChangeMask() != 0)
            RebuildObject(order[k]);
    AnimateAll();
}

// Every object after the terrain that is still in the design animates, then all post-update.
void Scene::AnimateAll()
{
    // Takes no lock of its own; both callers hold one through UpdateScope. The removed flag is
    // tested again in the second loop because an Animate may have removed an object.
    const std::vector<Object*>& order = m_objects.UpdateOrder();
    for (size_t k = 1; k < order.size(); ++k)
        if (!order[k]->HasState(Object::StateRemoved))
            order[k]->Animate();
    for (size_t k = 1; k < order.size(); ++k)
        if (!order[k]->HasState(Object::StateRemoved))
            order[k]->PostUpdate();
}

void Scene::Notify(int code)
{
    if (code < 2 || code > 9)
        return;
    ObjectListLock lock(&m_objects);
    for (Object* o : m_objects.UpdateOrder())
        o->Notify(code);
}

void Scene::PickRay(PickQuery& query)
{
    for (Object* pool : m_pools)
        query.WaterDistance = std::min(query.WaterDistance, static_cast<Pool*>(pool)->RayWater(query));
    if (query.Hit && query.WaterDistance < query.HitDistance && query.HitObject &&
        (query.HitObject->HasState(Object::StateGroundLike) || query.HitObject->IsTerrain())) {
        query.Hit = false;
        query.HitObject = nullptr;
        query.HitDistance = kNone;
    }
    if (m_grid)
        m_grid->RayCast(query);
}

void Scene::ResetDesign()
{
    Clear();
    m_path = L"Untitled";
    m_terrain = static_cast<Terrain*>(ObjectTable::CreateControl(Terrain::kClassId));
    float width, length;
    ComputeLotSize(GetLotSettings(), width, length);
    m_terrain->SetLotSize(width, length);
    m_objects.Add(m_terrain, true);
    m_grid = std::make_unique<SpatialGrid>();
    m_grid->Build(m_terrain, &m_objects);
    m_compass = static_cast<Object*>(ObjectTable::CreateControl(33));
    m_compass->MarkChanged(1);
    m_objects.Add(m_compass, true);
    m_classChangeStamps.assign(ObjectTable::RegisteredClassCount() + 1, 0);
}

void Scene::NewDesign()
{
    App::Log("New document");
    ResetDesign();
    m_modified = false;
}

void Scene::Clear()
{
    for (ObjectHandle h : m_effects)
        if (Object* e = ObjectTable::Resolve(h, Effect::kClassId))
            ObjectTable::QueueDelete(e);
    m_effects.clear();
    m_waterfallSounds.clear();
    {
        ObjectListLock lock(&m_objects);
        // The terrain and the compass leave the list without RemoveObject, and so without dirty
        // areas or OnRemoved. An object already marked removed is just queued for deletion.
        for (Object* o : std::vector<Object*>(m_objects.UpdateOrder())) {
            if (o == m_terrain || o == m_compass)
                m_objects.Remove(o);
            else if (!o->HasState(Object::StateRemoved))
                RemoveObject(o);
            ObjectTable::QueueDelete(o);
        }
    }
    // These resets follow the loop because RemoveObject writes m_lastRebuildFrame and
    // m_designBounds and still uses the grid.
    m_terrain = nullptr;
    m_compass = nullptr;
    m_modified = false;
    m_lastChangeTime = 0;
    m_selectionChanged = true;
    m_handlesOn = true;
    m_lastRebuildFrame = 0;
    m_designBounds = kEmptyBox3;
    m_pools.clear();
    m_grid.reset();
    std::fill(m_classChangeStamps.begin(), m_classChangeStamps.end(), 0);
}

Effect* Scene::AddEffect(const std::wstring& name, const Vec3& position, const Vec3& direction, Object* owner)
{
    Effect* effect = m_effectLibrary->CreateEffect(name, position, direction, owner);
    if (effect)
        m_effects.push_back(effect->GetHandle());
    return effect;
}

Effect* Scene::AddWaterfallSound(const Vec3& position, Object* owner)
{
    for (ObjectHandle h : m_waterfallSounds) {
        auto* sound = static_cast<SoundEffect*>(ObjectTable::Resolve(h, SoundEffect::kClassId));
        // 57600 is 240 squared, which saves a square root. An offset of 144 and 192 gives exactly
        // 57600, is not below it, and so gets a sound of its own.
        if (sound && LengthSq(sound->GetPosition() - position) < 57600.0f)
            return nullptr;  // another waterfall sound within 240 inches covers this one
    }
    Effect* effect = m_effectLibrary->CreateEffect(L"sound_waterfall_slow", position, {0, 1, 0}, owner);
    if (!effect)
        return nullptr;
    // The search above casts to SoundEffect, so an effect of another kind must not enter
    // m_waterfallSounds.
    if (!effect->IsKindOf(SoundEffect::kClassId)) {
        ObjectTable::QueueDelete(effect);
        return nullptr;
    }
    m_effects.push_back(effect->GetHandle());
    m_waterfallSounds.push_back(effect->GetHandle());
    return effect;
}

void Scene::ReleaseEffects(std::vector<ObjectHandle>& handles)
{
    // Handles that no longer resolve give null, which ReleaseObjectHandle ignores; the caller's
    // vector is emptied all the same.
    for (ObjectHandle h : handles)
        ReleaseObjectHandle(ObjectTable::Resolve(h, Effect::kClassId));
    handles.clear();
}

void Scene::ReleaseObjectHandle(Object* object)
{
    if (!object)
        return;
    const ObjectHandle h = object->GetHandle();
    auto it = std::find(m_effects.begin(), m_effects.end(), h);
    // Effects not listed in m_effects are left alone, so a second release of the same one stops
    // here.
    if (it == m_effects.end())
        return;
    ObjectTable::QueueDelete(object);
    m_effects.erase(it);
    auto ws = std::find(m_waterfallSounds.begin(), m_waterfallSounds.end(), h);
    if (ws != m_waterfallSounds.end())
        m_waterfallSounds.erase(ws);
}

Box3 Scene::GetSelectionBounds(Box3& out)
{
    out = kEmptyBox3;
    {
        ObjectListLock lock(&m_objects);
        for (Object* o : m_objects.UpdateOrder()) {
            if (!o->IsSelected())
                continue;
            const Box3 b = o->GetBounds3D();
            if (!Box3IsEmpty(b)) {
                Box3Extend(out, Box3Min(b));
                Box3Extend(out, Box3Max(b));
            }
        }
    }
    // With nothing selected, or only objects with empty bounds, the terrain's box serves instead;
    // without a terrain the result stays empty.
    if (Box3IsEmpty(out) && m_terrain)
        out = m_terrain->GetBounds3D();
    return out;
}
