/*
 * Other code reports changes to this root as flags, change masks and dirty rectangles, and the
 * next Update works them off in one pass. The constructor makes a bare scene: terrain, compass and
 * class stamps come with ResetDesign, and Clear takes the terrain, the compass and the grid away
 * again. The getters for these three return null while they are missing, so callers have to allow
 * for that.
 */
#pragma once

#include "core/Box3.h"
#include "core/Rect2.h"
#include "document/ObjectList.h"
#include "document/SpatialGrid.h"
#include "objects/Control.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Object;
class Terrain;
class PickQuery;
class Effect;
class EffectLibrary;
class WaitCursor;

// The root of the open design: owns the design's objects through its object list, the
// terrain, the spatial grid and the design's effects; updates them once per frame and
// answers ray picks.
class Scene : public Control
{
public:
    static constexpr int kClassId = 112;

    explicit Scene(ObjectHandle handle);
    ~Scene() override;

    // Per-frame update: re-sort, rebuild what changed, cascade dirty areas, animate.
    void Update() override;
    bool IsKindOf(int classId) const override;
    int GetClassId() const override { return kClassId; }
    const char* GetClassName() const override { return "Scene"; }
    void Notify(int code);

    void AddObject(Object* object);
    void RemoveObject(Object* object);
    void RebuildObject(Object* object);
    void RebuildChanged();
    void AddDirtyBounds(Object* object);
    void PickRay(PickQuery& query);

    void ResetDesign();
    void NewDesign();
    void Clear();

    // Design effects.
    Effect* AddEffect(const std::wstring& name, const Vec3& position, const Vec3& direction, Object* owner);
    Effect* AddWaterfallSound(const Vec3& position, Object* owner);
    void ReleaseEffects(std::vector<ObjectHandle>& handles);
    void ReleaseObjectHandle(Object* object);
    Box3 GetSelectionBounds(Box3& out);

    void MarkSelectionChanged() { m_selectionChanged = true; }
    // Call after changing the update priority of a listed object; the sort itself waits for the
    // next Update.
    void MarkUpdateOrderDirty() { m_updateOrderDirty = true; }
    void MarkRenderOrderDirty() { m_renderOrderDirty = true; }

    ObjectList& Objects() { return m_objects; }
    SpatialGrid* Grid() { return m_grid.get(); }
    Terrain* GetTerrain() { return m_terrain; }
    Object* GetCompass() { return m_compass; }
    const Rect2* DirtyAreas() const { return m_dirty; }
    bool IsUpdating() const { return m_updateNesting > 0; }
    bool EditedThisFrame() const { return m_editedThisFrame; }
    uint32_t LastRebuildFrame() const { return m_lastRebuildFrame; }
    const std::vector<ObjectHandle>& EffectList() const { return m_effects; }

    // Whoever refreshes the property panel after a selection change; the panel joins later.
    std::function<void()> onRefreshPropertyPanel;

private:
    // Each value indexes m_dirty. The order is that of the cascade in Update, where each area is
    // unioned into the next.
    enum DirtyArea { kTerrainArea, kBelowArea, kModelArea, kAccentArea };

    void SortOrders();
    void AnimateAll();

    std::wstring m_path;
    ObjectList m_objects;
    std::unique_ptr<SpatialGrid> m_grid;
    bool m_modified = false;
    float m_lastChangeTime = 0;
    bool m_selectionChanged = false, m_updateOrderDirty = false, m_renderOrderDirty = false;
    // Frame of the last dirtying change for each class, indexed by class id.
    std::vector<uint32_t> m_classChangeStamps;
    // The handle of a waterfall sound stands in both vectors; m_effects decides what may be
    // deleted, the other serves the distance check.
    std::vector<ObjectHandle> m_effects, m_waterfallSounds;
    std::unique_ptr<EffectLibrary> m_effectLibrary;
    Object* m_compass = nullptr;
    Terrain* m_terrain = nullptr;
    bool m_handlesOn = true;
    // A count and not a flag, so a nested RebuildChanged does not end the outer update's state.
    int m_updateNesting = 0;
    Rect2 m_dirty[4];
    int m_fileVersion = 515;
    std::vector<Object*> m_pools;
    // Frame of the last rebuild or removal; 0 once the notice that follows has gone out.
    uint32_t m_lastRebuildFrame = 0;
    Box3 m_designBounds = kEmptyBox3;
    bool m_editedThisFrame = false;
};
