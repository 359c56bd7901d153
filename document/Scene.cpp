/*
 * Keeps the objects of a design and runs them through each frame. Changes are noted as change bits
 * on an object and as dirty rectangles on the ground; Update walks the update order, rebuilds what
 * is marked and lets each rebuild widen the rectangles for the objects after it. Draw then walks
 * the separate render order. Index 0 of both orders is left to the terrain, which is handled on
 * its own. Objects taken out are flagged first and deleted later through a queue, so walks skip
 * flagged ones.
 */
#include "core/Edition.h"
#include "zezav/ZezavBack.h"
#include "document/Scene.h"
#include "document/DocumentHost.h"
#include "document/LogoOverlay.h"
#include "plan/objects/CadSymbol.h"

#include "animation/BirdFlock.h"
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "animation/ObjectEffects.h"
#include "core/FrameTiming.h"
#include "core/Log.h"
#include "core/PickQuery.h"
#include "core/ProgramClock.h"
#include "core/StringTable.h"
#include "core/WaitCursor.h"
#include "document/CommandStack.h"
#include "document/OpenDesign.h"
#include "document/SpatialGrid.h"
#include "document/SuperFileMgr.h"
#include "objects/CreatorRegistry.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "plan/print/MatList.h"
#include "render/Device.h"
#include "render/LensFlare.h"
#include "render/PlanShadows.h"
#include "render/RenderHost.h"
#include "render/SceneRenderer.h"
#include "render/Sky.h"
#include "render/View.h"
#include "render/shaders/SoundEffect.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "water/pools/Pool.h"

#include <algorithm>
#include <chrono>

namespace {

// Counted in vertices, two for a line, so the limit is 5,000,000 lines.
constexpr size_t kMaxDebugLineVertices = 10000000;
constexpr uint32_t kTopologyDisabled = 10601;
// Has to stay even: the vertices lie in pairs, and an odd batch would split a line between two
// draw calls.
constexpr size_t kLineBatch = 10000;
// Waterfall sounds closer than 240 inches to another one are not made.
constexpr float kWaterfallSoundSpacingSq = 57600.0f;

// The renderer's remembered shadow camera forgotten, so that the sun's shadow maps are drawn
// again at the next frame: an object taken out of the design, or hidden, leaves no shadow behind.
void ForgetShadowCamera()
{
    if (g_Device)
        g_Device->ForgetShadowCamera();
}

// Touching counts as overlap.
bool OverlapsXZ(const Box3& b, const Rect2& r)
{
    return b.minX <= r.maxX && r.minX <= b.maxX && b.minZ <= r.maxY && r.minY <= b.maxZ;
}

// The rectangles lie on the ground, so their y holds the world's z.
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
    // The count drops before the lock is released, as members are destroyed after the destructor's
    // body.
    ~UpdateScope() { --nesting; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
    int& nesting;
    ObjectListLock lock;
};

template <class T>
T* ResolveAs(const ObjectHandle& handle)
{
    // Handles can outlive their objects, so callers test the result for null.
    return static_cast<T*>(ObjectTable::ResolveHandle(handle, T::kClassId));
}

}  // namespace

ObjectListOwner* OpenDesignListOwner() { return TheDesignHost().OpenDesign(); }

Scene::Scene(const ObjectHandle& handle)
    : Control(handle), classChangeFrames(GetCreatorRegistry().size(), 0),
      m_grid(std::make_unique<SpatialGrid>()), m_sky(std::make_unique<Sky>()),
      m_planShadows(std::make_unique<PlanShadows>()), m_effectLibrary(std::make_unique<EffectLibrary>()),
      m_priceList(std::make_unique<MatList>()), m_birds(std::make_unique<BirdFlock>())
{
    // Empty rectangles let the first extension take exactly the extent of the first dirty object.
    for (Rect2& r : m_dirty)
        r = kEmptyRect2;
    // The shadows get the address of the live update order, not a copy, so they follow later
    // additions and removals.
    m_planShadows->objects = &m_objects.UpdateOrder();
    m_effectLibrary->Load();
    for (ClipboardKind kind : {ClipScene, ClipMaterial, ClipLineStyle, ClipBrightness, ClipShape})
        ClipboardFormat(kind);
    if (TheEdition().backPicture)
        m_back = std::make_unique<ZezavBack>(this);
}

Scene::~Scene()
{
    // Comes first, while the sky, the birds and the effect library that the objects may use still
    // exist.
    Clear();
    ReplaceLogoOverlay(false);
    // The shared pointers are reset just when they point to this design, so one that has already
    // taken its place keeps them.
    if (OpenDesign() == this)
        SetOpenDesign(nullptr);
    if (Sky::Design() == m_sky.get())
        Sky::SetDesign(nullptr);
    m_sky->ReleaseSkyline();
}

void Scene::ClearDebugDrawings() { m_debugLines.clear(); }

size_t Scene::DebugLineVertexCount() const { return m_debugLines.size(); }

void Scene::SetPriceList(const MatList& list) { *m_priceList = list; }


void Scene::AddObject(Object* object)
{
    if (!object)
        return;
    m_objects.Add(object, true);
    // The mark makes the next Update rebuild the object, and that rebuild also enters it in the
    // grid and dirties its surroundings. That is why neither is done here.
    object->MarkChanged(1);
    if (object->HasState(Object::StateSaved) && object->IsSelected())
        OnSelectionChanged();
}

// Takes the object out of the design without deleting it; its fate is left to the caller, such as
// Clear, which queues the deletion.
void Scene::RemoveObject(Object* object)
{
    if (!object)
        return;
    object->SetStateBits(Object::StateInList, false);
    // A running walk can still meet the object in the order it goes through, and this flag is what
    // makes it pass over it.
    object->SetStateBits(Object::StateRemoved, true);
    // What stood on or beside the object has to be rebuilt without it, so its last bounds become
    // dirty.
    AddDirtyBounds(object);
    m_objects.Remove(object);
    if (m_grid)
        m_grid->RemoveObject(object);
    object->OnRemoved();
    // The pool list keeps pointers until the next pass: a pool taken out leaves it now, so
    // picks never meet it.
    std::erase(m_pools, object);
    if (object->IsSelected())
        OnSelectionChanged();
    // A removal counts as a rebuild, so the pools are linked again and the settling step at the
    // end of Update follows.
    m_lastRebuildFrame = FrameCount;
}

void Scene::AddDirtyBounds(Object* object) { AddDirtyBounds(object, object->GetBounds3D()); }

// Marks what depends on the ground under the box. An object that shapes the terrain dirties the
// terrain, below and model areas; a ground-like one from class 0x07000000 up the last two; one
// that models stand on just the model area. For a ground-like object at x 0 to 10 and z 0 to 5,
// that rectangle joins BelowArea and ModelArea while TerrainArea stays as it was.
void Scene::AddDirtyBounds(Object* object, const Box3& b)
{
    if (!Box3IsEmpty(b)) {
        Box3Extend(m_designBounds, Box3Min(b));
        Box3Extend(m_designBounds, Box3Max(b));
    }
    // Height is not tested, as the areas are flat.
    if (b.minX <= b.maxX && b.minZ <= b.maxZ) {
        bool below = false;
        if (object->GetUpdatePriorityClass() >= 0x07000000u) {
            if (object->HasState(Object::StateGroundLike))
                below = true;
            else if (object->HasState(Object::StateModelsStandOn))
                ExtendRect(m_dirty[ModelArea], b);
        } else if (object->AffectsTerrain() && DesignSettings().TerrainResIndex != 1) {
            ExtendRect(m_dirty[TerrainArea], b);
            below = true;
        }
        if (below) {
            ExtendRect(m_dirty[BelowArea], b);
            ExtendRect(m_dirty[ModelArea], b);
        }
        if (object->HasState(Object::StateDirtiesAccents))
            ExtendRect(m_dirty[AccentArea], b);
    }
    planShadowRefreshRequested = true;
    const int id = object->ClassId();
    // The table has one slot per registered class. An id of 0 or beyond its end is not recorded.
    if (id > 0 && static_cast<size_t>(id) < classChangeFrames.size())
        classChangeFrames[id] = FrameCount;
}

void Scene::RebuildObject(Object* object) { RebuildObject(object, object->GetBounds3D()); }

// Dirties the ground both where the object was and where it is now. If it moved from x 0 to 10
// over to x 50 to 60, the area grows to cover 0 to 60, so neighbours at both ends are considered.
// The bounds before must be taken before the rebuild, as they are lost afterwards.
void Scene::RebuildObject(Object* object, const Box3& before)
{
    const uint64_t t0 = Microseconds();
    AddDirtyBounds(object, before);
    object->Rebuild();
    object->RebuildFrame = FrameCount;
    // Cleared after the rebuild, so bits the object sets on itself while rebuilding do not ask for
    // another one in the next frame.
    object->ClearChangeMask();
    // Outlines of thousands of objects are bounded point by point: once after the rebuild
    // serves the grid and the dirty areas.
    const Box3 after = object->GetBounds3D();
    if (m_grid)
        m_grid->InsertObject(object, after);
    AddDirtyBounds(object, after);
    object->SetStateBits(Object::StateNotBuilt, false);
    m_lastRebuildFrame = FrameCount;
    const uint64_t took = Microseconds() - t0;
    // The time is in microseconds: builds of more than 5 seconds are logged.
    if (took > 5000000)
        Log("%ls build time: %.1fs", object->ClassName(), static_cast<double>(took) / 1e6);
}

// Sorting waits until the order is needed, so many priority changes in one frame cost a single
// sort.
void Scene::SortOrders()
{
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
    // Must precede the walk: an object can pass its changes on to later ones alone, so the order
    // decides what is seen in this frame.
    SortOrders();
    std::unique_ptr<WaitCursor> waitCursor;
    {
        UpdateScope scope(m_updateNesting, m_objects);
        m_editedThisFrame = false;
        // Objects being dragged are rebuilt directly, not through RebuildObject. Their
        // surroundings are not dirtied and the change bits of the design are not worked off, so
        // the early return below leaves this work to the first frame after the drag.
        for (Object* o : m_objects.UpdateOrder()) {
            if (o->IsEditing()) {
                o->Rebuild();
                if (m_grid)
                    m_grid->InsertObject(o);
                m_editedThisFrame = true;
            }
        }
        if (m_editedThisFrame) {
            // What the drag replaced is released soon, not at the next regular purge.
            NextResourcePurge = std::min(NextResourcePurge, ProgramMilliseconds() / 1000.0 + 0.5);
            return;  // everything else waits until the drag ends
        }

        // The terrain comes before the objects, which take their heights from it. The empty wait
        // cursor is handed over so that it can be set during a long terrain update.
        if (m_terrain)
            m_terrain->Update(m_objects, m_dirty[TerrainArea], waitCursor);
        if (m_grid)
            m_grid->Refresh();
        // Each area passes its extent on to the next, so the order matters. If just the terrain
        // area is dirty, these three lines spread it to all four; in reverse order it would get no
        // further than the below area.
        Rect2Union(m_dirty[BelowArea], m_dirty[TerrainArea]);
        Rect2Union(m_dirty[ModelArea], m_dirty[BelowArea]);
        Rect2Union(m_dirty[AccentArea], m_dirty[ModelArea]);

        const std::vector<Object*>& order = m_objects.UpdateOrder();
        bool poolsLinked = false;
        // The pools are found on the way: they all come before the link point, which is the
        // last object of their class. Each priority is asked once, as the next one is kept.
        std::vector<Pool*>& found = m_foundPools;
        found.clear();
        uint32_t priority = order.size() > 1 ? order[1]->GetUpdatePriority() : 0;
        for (size_t k = 1; k < order.size(); ++k) {
            Object* o = order[k];
            const uint32_t own = priority;
            priority = k + 1 < order.size() ? order[k + 1]->GetUpdatePriority() : 0;
            // Removed pools are collected too, as this stands before the test for removal;
            // LinkPools drops them.
            if ((own & 0xFF000000u) == kPoolClass && o->IsKindOf(Pool::kClassId))
                found.push_back(static_cast<Pool*>(o));
            if (o->HasState(Object::StateRemoved))
                continue;
            // Bounded only when an area to test it against is dirty or it is rebuilt: frames in
            // which nothing changed would otherwise bound every object of the design.
            Box3 b = kEmptyBox3;
            bool bounded = false;
            const auto overlaps = [&](const Rect2& area) {
                if (Rect2IsEmpty(area))
                    return false;
                // The box is measured once for the tests and then serves as the bounds before the
                // rebuild.
                if (!bounded) {
                    b = o->GetBounds3D();
                    bounded = true;
                }
                return OverlapsXZ(b, area);
            };
            if (!o->IsAbsoluteElevation()) {
                // The strongest reason is tested first, and its bits contain the weaker ones:
                // 0x70000 includes 0x60000, which includes 0x40000. An object of dependency level
                // 2 that overlaps just the model area gets nothing, as that takes level 3.
                // Rebuilds earlier in this walk have already widened the areas, so a change
                // travels up the order within one frame.
                if (overlaps(m_dirty[TerrainArea]))
                    o->OrChangeMask(0x70000);
                else if (overlaps(m_dirty[BelowArea]) && o->GetDependencyLevel() >= 2)
                    o->OrChangeMask(0x60000);
                else if (overlaps(m_dirty[ModelArea]) && o->GetDependencyLevel() >= 3)
                    o->OrChangeMask(0x40000);
            }
            if (own == kAccentPriority && overlaps(m_dirty[AccentArea]))
                o->OrChangeMask(0x1);
            if (o->GetChangeMask() != 0) {
                if (!waitCursor)
                    waitCursor = std::make_unique<WaitCursor>();
                RebuildObject(o, bounded ? b : o->GetBounds3D());
            }
            // True for the last object of the pool class, and also for an object of a higher class
            // when the design has no pools. Later objects meet the condition as well, which is why
            // poolsLinked is needed. Linking here lets objects after the pools rebuild against
            // linked pools.
            const bool lastPool = (own & 0xFF000000u) >= kPoolClass &&
                                  (k + 1 == order.size() || (priority & 0xFF000000u) > kPoolClass);
            if (!poolsLinked && lastPool && m_lastRebuildFrame != 0) {
                poolsLinked = true;
                m_pools = found;
                LinkPools();
            }
        }
        AnimateAll();
        UpdateEffects();
        if (selectionChanged)
            RefreshPropertyPanel();
        // Everything that reads the areas has run. Left as they are, they would have the same
        // objects rebuilt in each frame.
        for (Rect2& r : m_dirty)
            r = kEmptyRect2;
    }
    waitCursor.reset();
    // If the last rebuild was in frame 120 and frame 121 has none, 120 differs from 121 and the
    // step runs once; the reset to 0 below keeps it from running again until something changes.
    if (m_lastRebuildFrame != 0 && m_lastRebuildFrame != FrameCount) {
        // The design settled: nothing was rebuilt in this frame after frames with rebuilds.
        Notify(7);
        grassMapRebuildRequested = true;
        snowRefreshRequested = true;
        m_lastRebuildFrame = 0;
        m_designBounds = kEmptyBox3;
        lightingResetRequested = true;
        ForgetShadowCamera();
        ++settledCount;
    }
    m_birds->Update();
    // Backups run from the frame: a design left open and changed is saved aside on time.
    AutoBackup();
}

void Scene::LinkPools()
{
    std::erase_if(m_pools, [](const Pool* pool) { return pool->HasState(Object::StateRemoved); });
    // The pool order's tolerances make it no strict weak order: a merge sort stays in range.
    std::stable_sort(m_pools.begin(), m_pools.end(), Pool::LinkOrder);
    // Two passes, so that the overlaps of each pool are found before the first links are applied.
    for (Pool* pool : m_pools)
        pool->FindOverlaps(m_pools);
    for (Pool* pool : m_pools)
        pool->ApplyLinks();
}

// A reduced Update: it rebuilds the objects that carry change bits but does not sort, update the
// terrain or mark neighbours. The areas dirtied by these rebuilds remain for the next Update.
void Scene::RebuildChanged()
{
    {
        UpdateScope scope(m_updateNesting, m_objects);
        const std::vector<Object*>& order = m_objects.UpdateOrder();
        for (size_t k = 1; k < order.size(); ++k)
            if (!order[k]->HasState(Object::StateRemoved) && order[k]->GetChangeMask() != 0)
                RebuildObject(order[k]);
        AnimateAll();
    }
    UpdateEffects();
}

void Scene::StepForMovie()
{
    RebuildChanged();
    m_birds->Update();
}

// Every object after the terrain that is still in the design animates, then all post-update.
void Scene::AnimateAll()
{
    // Takes no lock of its own; Update and RebuildChanged call it inside their UpdateScope. The
    // two loops are separate so that no PostUpdate runs before another object has animated.
    const std::vector<Object*>& order = m_objects.UpdateOrder();
    for (size_t k = 1; k < order.size(); ++k)
        if (!order[k]->HasState(Object::StateRemoved))
            order[k]->Animate();
    for (size_t k = 1; k < order.size(); ++k)
        if (!order[k]->HasState(Object::StateRemoved))
            order[k]->PostUpdate();
}

void Scene::UpdateEffects()
{
    StepEffects(m_effects);
}

// Code 1 is handled here and does not reach the objects. Codes 2 to 9 go to each object in update
// order, and others are dropped.
void Scene::Notify(int code)
{
    if (code == 1) {
        m_objects.UpdateHiddenLocked(GetSceneRenderer().viewKind);
        planShadowRefreshRequested = true;
        ForgetShadowCamera();
        RefreshPropertyPanel();
        TheDocumentHost().PanelViewChanged();
        return;
    }
    if (code < 2 || code > 9)
        return;
    ObjectListLock lock(&m_objects);
    for (Object* o : m_objects.UpdateOrder())
        o->Notify(code);
}

bool Scene::OnMouseWheel(int direction)
{
    // The property panel scrolls when the cursor is over it.
    return TheDocumentHost().PanelWheel(direction);
}

bool Scene::DrawsObject(const Object* o) const
{
    // Relies on the hidden flags being current for the view drawn, which UpdateHiddenLocked sees
    // to.
    const SceneRenderer& renderer = GetSceneRenderer();
    return !o->HasState(Object::StateHidden) && o->IsInPass(renderer.pass) &&
           renderer.InFrustum(o->GetCullBounds());
}

void Scene::Draw()
{
    SceneRenderer& renderer = GetSceneRenderer();
    const SettingsValues& settings = DesignSettings();
    ObjectListLock lock(&m_objects);
    // The photograph lies under everything of the main and the print renders.
    if (m_back && (renderer.pass & 3) != 0)
        m_back->Draw();
    // Refreshed for each draw, since which objects are hidden depends on the kind of view and the
    // views take turns.
    m_objects.UpdateHiddenLocked(renderer.viewKind);
    // Over a photograph the ground is only the design's extent: the photograph shows instead.
    if (m_terrain && !m_back && m_terrain->IsVisibleInPass(renderer.pass)) {
        m_terrain->Draw();
        renderer.Draw(SceneRenderer::Call::Object, m_terrain);
    }
    if (renderer.viewKind == 0 && settings.PlanShadowsEnabled) {
        renderer.Draw(SceneRenderer::Call::PlanShadows);
        // A request made while another kind of view is drawn stays pending until plan shadows are
        // next drawn.
        if (planShadowRefreshRequested) {
            m_planShadows->MarkDirty();
            planShadowRefreshRequested = false;
        }
        m_planShadows->Draw();
    }
    const std::vector<Object*>& order = m_objects.RenderOrder();
    for (size_t k = 1; k < order.size(); ++k) {
        Object* o = order[k];
        if (!DrawsObject(o))
            continue;
        // Outside the current layer, objects draw greyed while inactive layers are disabled.
        const bool dim = settings.DisableInactiveLayers && !o->HasState(Object::StateNoSelectAll) &&
                         o->HasState(Object::StateSaved) && !o->HasState(Object::StateSingleInstance) &&
                         o->Layer != layers.current;
        // A counter rather than a flag, so it must be lowered again right after the object, or the
        // rest of the design would be greyed too.
        if (dim)
            ++renderer.dimming;
        o->Draw();
        renderer.Draw(SceneRenderer::Call::Object, o);
        if (dim)
            --renderer.dimming;
    }
    if (renderer.viewKind == 0) {
        // The print setting counts for a real print alone; a print preview follows the setting of
        // the screen.
        const bool grid = renderer.pass == 2 && renderer.printing && !renderer.previewing ? settings.PrintGrid : settings.ShowGrid;
        if (grid)
            renderer.Draw(SceneRenderer::Call::Grid);
    }
    // 0x20B lets through the passes 0x1, 0x2, 0x8 and 0x200.
    if ((renderer.viewKind == 2 || renderer.viewKind == -1) && (renderer.pass & 0x20B)) {
        for (const ObjectHandle& h : m_effects)
            if (Effect* effect = ResolveAs<Effect>(h); effect && effect->Enabled) {
                renderer.Draw(SceneRenderer::Call::Effect, effect);
                effect->Draw();
            }
        renderer.Draw(SceneRenderer::Call::LensFlare);
        m_sky->lensFlare->Draw();
        if (walkthroughRunning) {
            renderer.Draw(SceneRenderer::Call::Birds);
            m_birds->Draw();
        }
    }
    if (renderer.pass == 0x8000) {
        if (CadSymbol* logo = m_logo ? m_logo->GetSymbol() : nullptr)
            logo->Draw();
        renderer.Draw(SceneRenderer::Call::Logo);
    }
    // The photo program has no topology label.
    if (DesignSettings().TerrainResIndex == 1 && renderer.pass == 1 &&
        (renderer.viewKind == 2 || renderer.viewKind == -1) && !TheEdition().backPicture &&
        TheDocumentHost().CurrentTool() != DocumentHost::kEditViewTool)
        renderer.DrawCaption(LoadStr(kTopologyDisabled), 10, renderer.viewportLayout == 5 ? -32 : 10, 22);
    if (renderer.pass == 1) {
        // 25000 vertices go out as 10000, 10000 and 5000. The lines are kept after drawing and
        // appear again until they are cleared.
        for (size_t first = 0; first < m_debugLines.size(); first += kLineBatch)
            renderer.DrawLines(m_debugLines.data() + first,
                               static_cast<int>(std::min(kLineBatch, m_debugLines.size() - first)));
    }
}

void Scene::DrawWaterMasks()
{
    // Does not refresh the hidden flags: it uses those the last draw left.
    ObjectListLock lock(&m_objects);
    const std::vector<Object*>& order = m_objects.RenderOrder();
    for (size_t k = 1; k < order.size(); ++k) {
        Object* o = order[k];
        if (o->HasWaterMask() && DrawsObject(o)) {
            o->DrawWaterMask();
            GetSceneRenderer().Draw(SceneRenderer::Call::WaterMask, o);
        }
    }
}

void Scene::DrawSnowBlockers()
{
    ObjectListLock lock(&m_objects);
    // Sets the flags for view kind 2 whatever the renderer shows, so a later pass for another kind
    // has to refresh them.
    m_objects.UpdateHiddenLocked(2);
    const std::vector<Object*>& order = m_objects.RenderOrder();
    for (size_t k = 1; k < order.size(); ++k) {
        Object* o = order[k];
        if (o->HasState(Object::StateSnowPass) && (o->AdvFlags & Object::AdvBlockSnow) && DrawsObject(o)) {
            o->DrawSnowBlocker();
            GetSceneRenderer().Draw(SceneRenderer::Call::SnowBlocker, o);
        }
    }
}

void Scene::RegisterMirrors()
{
    ObjectListLock lock(&m_objects);
    m_objects.UpdateHiddenLocked(GetSceneRenderer().viewKind);
    const std::vector<Object*>& order = m_objects.RenderOrder();
    for (size_t k = 1; k < order.size(); ++k)
        if (Object* o = order[k]; DrawsObject(o))
            o->RegisterMirrors();
}

void Scene::PickRay(PickQuery& query)
{
    for (Pool* pool : m_pools)
        query.WaterDist = std::min(query.WaterDist, pool->RayWater(query));
    // Ground under water is not picked: with the terrain hit at 120 and water at 100 the hit is
    // dropped, while a model hit at 120 stays. This comes before the grid's ray cast, which then
    // starts without that hit.
    if (query.Hit && query.WaterDist < query.HitDist && query.HitObject &&
        (query.HitObject->HasState(Object::StateGroundLike) || query.HitObject->IsTerrain())) {
        query.Hit = false;
        query.HitObject = nullptr;
        query.HitDist = kNone;
    }
    if (m_grid)
        m_grid->RayCast(query);
}

void Scene::AddDebugLine(const Vec3& a, const Vec3& b, uint32_t colour)
{
    // Beyond the limit lines are dropped silently. The limit is even and vertices come in pairs,
    // so it is never exceeded.
    if (m_debugLines.size() >= kMaxDebugLineVertices)
        return;
    m_debugLines.push_back({a.x, a.y, a.z, colour});
    m_debugLines.push_back({b.x, b.y, b.z, colour});
}

void Scene::AddDebugBox(const Box3& box, uint32_t colour)
{
    // The twelve edges: four along x, four along y, four along z.
    const Vec3 lo = Box3Min(box), hi = Box3Max(box);
    // a is the axis the edge runs along, and the two bits of corner choose the low or high side on
    // the other two. For a = 0, corner 1 is the edge along x at high y and low z. The indexing
    // relies on x, y and z lying one after another in Vec3.
    for (int a = 0; a < 3; ++a) {
        for (int corner = 0; corner < 4; ++corner) {
            Vec3 from = lo;
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            (&from.x)[b] = (corner & 1) ? (&hi.x)[b] : (&lo.x)[b];
            (&from.x)[c] = (corner & 2) ? (&hi.x)[c] : (&lo.x)[c];
            Vec3 to = from;
            (&to.x)[a] = (&hi.x)[a];
            AddDebugLine(from, to, colour);
        }
    }
}

void Scene::OnEnvironmentChanged()
{
    Notify(6);
    lightingResetRequested = true;
    ForgetShadowCamera();
    snowRefreshRequested = true;
}

void Scene::ResetDesign()
{
    m_objects.Filters().clear();
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    Clear();
    // The birds and the perches of the design before go with it.
    m_birds->Reset();
    path = L"Untitled";
    hasCustomData = false;
    walkthroughRunning = false;

    m_terrain = static_cast<Terrain*>(ObjectTable::CreateControl(Terrain::kClassId));
    float width, length;
    ComputeLotSize(DesignSettings(), width, length);
    m_terrain->SetLotSize(width, length);
    // The terrain goes in first; the walks start at index 1 and rely on it being at index 0.
    m_objects.Add(m_terrain, true);
    // Clear has put the old grid aside, so it is built anew for this terrain instead of being
    // allocated again. The lot size has to be set by now.
    m_grid = m_spareGrid ? std::move(m_spareGrid) : std::make_unique<SpatialGrid>();
    m_grid->Build(m_terrain, &m_objects);
    if (TheEdition().compass) {
        m_compass = static_cast<Object*>(ObjectTable::CreateControl(ClassIds::Compass));
        m_compass->MarkChanged(1);
        m_objects.Add(m_compass, true);
    }
    classChangeFrames.assign(GetCreatorRegistry().size(), 0);
    lightingResetRequested = true;
    m_sky->skylineRebuild = true;
    if (TheEdition().logo)
        ReplaceLogoOverlay(true);
}

// With makeNew false the logo is just removed, as the destructor needs it. The old symbol is found
// by its handle, so one that is already gone is left out.
void Scene::ReplaceLogoOverlay(bool makeNew)
{
    // The old symbol goes at once: it is in no list that would take it along.
    if (m_logo)
        if (Object* old = Object::FromHandle(m_logo->symbol))
            ObjectTable::DestroyControl(old);
    m_logo.reset();
    if (makeNew)
        m_logo = std::make_unique<LogoOverlay>(static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId)),
                                               &m_objects);
}

void Scene::NewDesign()
{
    WaitCursor wait;
    Log("New document");
    ResetDesign();
    // A photo design starts over the default photograph, in daylight.
    if (TheEdition().backPicture) {
        if (Settings* settings = Settings::Current()) {
            settings->BackPicTex.clear();
            settings->ZezavTimeOfDay = 0;
        }
        m_back = std::make_unique<ZezavBack>(this);
        m_back->SetDefaultPicture();
    }
    // Both plan cameras look down on the middle of the lot, the perspective from its front.
    const Vec3 extent = m_terrain->GetExtent();
    // For a lot of 1200 by 800 the middle is (600, 0, 400). The plan cameras stand 400 above it
    // and the perspective one at (600, 40, 0).
    const Vec3 middle{extent.x / 2, 0, extent.z / 2};
    for (int i = 0; i < 2; ++i) {
        viewSettings.eye[i] = {middle.x, extent.z / 2, middle.z};
        viewSettings.target[i] = middle;
    }
    viewSettings.eye[2] = {middle.x, extent.z / 20, 0};
    viewSettings.target[2] = middle;
    // The photograph is seen straight from above: the photo program has no other view to offer.
    viewSettings.currentView = TheEdition().backPicture ? 0 : 2;
    viewSettings.savedViews.clear();
    // Zooming changes the cameras, so the view's settings are read back. Without a view the values
    // computed above stand.
    if (View* view = View::Current()) {
        view->SetViewSettings(viewSettings);
        for (int i = 0; i < ViewSettings::kRecords; ++i)
            view->UpdateRenderContext(i);
        view->ZoomExtents(true);
        view->GetViewSettings(viewSettings);
    }
    lightingResetRequested = true;
    // Reset at the end, so that setting up the design does not count as a change to it.
    modified = false;
    changedSinceSave = false;
}

void Scene::Clear()
{
    // The commands go first: their destructors queue the objects they hold outside the design,
    // which the deletion below then takes along. A fatal error leaves the stack alone.
    if (!TheRenderHost().ShuttingDown())
        CommandStack::ClearCommands();
    ReleaseAllEffects(m_effects);
    m_waterfallSounds.clear();
    // The grid goes with the design below; put aside first, it is not unlinked object by object.
    if (m_grid)
        m_spareGrid = std::move(m_grid);
    {
        ObjectListLock lock(&m_objects);
        // The list lock allows objects to be taken out during the walk. Terrain and compass are
        // just unlinked, without the work of RemoveObject, and objects already flagged as removed
        // are not removed twice. Deletion is queued because the walk still uses the objects; it
        // happens further down, after the lock is released and the pointers to them are gone.
        for (Object* o : m_objects.UpdateOrder()) {
            if (o == m_terrain || o == m_compass)
                m_objects.Remove(o);
            else if (!o->HasState(Object::StateRemoved))
                RemoveObject(o);
            ObjectTable::QueueControlDeletion(o);
        }
    }
    m_terrain = nullptr;
    m_compass = nullptr;
    // A design starts from the program's defaults and preferences.
    if (Settings* settings = Settings::Current())
        settings->LoadProfile();
    modified = false;
    changeTime = 0;
    changedSinceSave = false;
    autoBackupRequested = false;
    lastBackupTime = ProgramMilliseconds() / 1000.0;
    selectionChanged = true;
    editPointsMode = false;
    InsertPointsMode = false;
    ShowPointHandles = true;
    // Must follow the loop, where RemoveObject stamps the current frame; otherwise an emptied
    // design would go through the settling step.
    m_lastRebuildFrame = 0;
    m_designBounds = kEmptyBox3;
    m_pools.clear();
    skyRebuildRequested = true;
    LoadDefaultPriceList();
    SuperFileMgr::Get().ResetDesignSources();
    layers.Reset();
    std::fill(classChangeFrames.begin(), classChangeFrames.end(), 0);
    if (!TheRenderHost().ShuttingDown())
        ObjectTable::DeletePendingControls();
    m_debugLines.clear();
    grassMapRebuildRequested = true;
    snowRefreshRequested = true;
    lightingResetRequested = true;
}

Effect* Scene::AddEffect(std::wstring_view name, const Vec3& position, const Vec3& direction,
                         Object* owner)
{
    // The library may return null, which is passed on. The list keeps a handle rather than the
    // pointer, so a deleted effect is noticed when it is next resolved.
    Effect* effect = m_effectLibrary->CreateEffect(name, position, direction, owner);
    if (effect)
        m_effects.push_back(effect->Handle());
    return effect;
}

Effect* Scene::AddWaterfallSound(const Vec3& position, Object* owner)
{
    return AddSoundEffectAt(L"sound_waterfall_slow", position, {0, 1, 0}, owner);
}

// Returns null when another sound is near, when creation fails and when the definition is no
// sound, so callers must expect it. An offset of (100, 0, 200) gives 50000, less than 57600, and
// is covered; one of exactly 240 is not.
Effect* Scene::AddSoundEffectAt(const std::wstring& definition, const Vec3& point, const Vec3& direction,
                                Object* owner)
{
    const Vec3& position = point;
    for (const ObjectHandle& h : m_waterfallSounds) {
        const SoundEffect* sound = ResolveAs<SoundEffect>(h);
        if (sound && LengthSq(sound->Position - position) < kWaterfallSoundSpacingSq)
            return nullptr;  // another waterfall sound nearby covers this one
    }
    Effect* effect = m_effectLibrary->CreateEffect(definition, position, direction, owner);
    if (!effect)
        return nullptr;
    if (!effect->IsKindOf(SoundEffect::kClassId)) {
        // It is in no list yet, so nothing else would release it.
        ObjectTable::QueueControlDeletion(effect);
        return nullptr;
    }
    m_effects.push_back(effect->Handle());
    m_waterfallSounds.push_back(effect->Handle());
    return effect;
}

// Meant for a list kept by an owner. It must not be m_effects itself, from which
// ReleaseObjectHandle erases during this loop.
void Scene::ReleaseEffects(std::vector<ObjectHandle>& handles)
{
    for (const ObjectHandle& h : handles)
        ReleaseObjectHandle(ResolveAs<Effect>(h));
    handles.clear();
}

void Scene::AppendEffect(Effect* effect)
{
    if (effect)
        m_effects.push_back(effect->Handle());
}

void Scene::ReleaseObjectHandle(Control* control)
{
    if (!control)
        return;
    const ObjectHandle h = control->Handle();
    auto it = std::find(m_effects.begin(), m_effects.end(), h);
    // An effect no longer listed has been released before, so it is not queued for deletion twice.
    if (it == m_effects.end())
        return;
    m_effects.erase(it);
    // Without this a stale entry would remain among the sounds that new ones are compared with.
    std::erase(m_waterfallSounds, h);
    ObjectTable::QueueControlDeletion(control);
}

Box3& Scene::GetSelectionBounds(Box3& out)
{
    out = kEmptyBox3;
    {
        ObjectListLock lock(&m_objects);
        for (Object* o : m_objects.UpdateOrder()) {
            if (!o->IsSelected())
                continue;
            const Box3 b = o->GetBounds3D();
            // Objects without extent are left out. If nothing remains, the bounds of the terrain
            // stand in, and without a terrain the result is empty.
            if (!Box3IsEmpty(b)) {
                Box3Extend(out, Box3Min(b));
                Box3Extend(out, Box3Max(b));
            }
        }
    }
    if (Box3IsEmpty(out) && m_terrain)
        out = m_terrain->GetBounds3D();
    return out;
}

int Scene::ShowContextHelp()
{
    if (walkthroughRunning)
        return 0;
    // The tool's topic goes first; the general one, chosen by the number of objects, is used when
    // the tool has none. During a walkthrough the result is 0.
    int topic = TheDocumentHost().ToolHelpTopic();
    // The property panel's own topic joins with the panel.
    if (topic == 0)
        topic = GeneralHelpTopic(m_objects.UpdateOrder().size());
    return topic;
}
