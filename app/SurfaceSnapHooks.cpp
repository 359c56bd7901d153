/*
 * Fills the table of services through which the snapping code asks about surfaces, ground height,
 * the snap switch and nearby models. InstallSurfaceSnapServices puts the functions above it into
 * that shared table. PickSurface sends a ray from the screen into the scene and lets
 * IsSnapSurfaceClass choose the classes that count. HasSnapSurfacePart looks into a model file,
 * while ForEachSnapModel walks the accessories already placed and hands their snap parts to a
 * callback. Without an open scene the pick and the walk find nothing.
 */
#include "app/SurfaceSnapHooks.h"

#include "app/App.h"
#include "catalog/Accessory.h"
#include "catalog/CustomModel.h"
#include "core/PickQuery.h"
#include "core/ResourceRef.h"
#include "document/GroundProbes.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Column.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/GeomObj.h"
#include "hardscape/buildings/Window.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "hardscape/walls/RetWall.h"
#include "hardscape/walls/Rock.h"
#include "hardscape/walls/RockBorder.h"
#include "objects/SurfaceSnap.h"
#include "plants/Hedge.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "water/features/Fountain.h"
#include "water/features/Waterfall.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolWall.h"

#include <iterator>

namespace {

// Besides the terrain and what stands on it, models snap onto the surfaces of these classes
// (and their subclasses).
const int kSurfaceClasses[] = {
    PoolWall::kClassId,   PoolSeat::kClassId,       PoolStairs::kClassId, RetWall::kClassId,  Building::kClassId,
    Door::kClassId,       Window::kClassId,         Column::kClassId,     Fence::kClassId,    FenceGate::kClassId,
    PanelFence::kClassId, PanelFenceGate::kClassId, Sidewalk::kClassId,   Curb::kClassId,     Hedge::kClassId,
    Rock::kClassId,       RockBorder::kClassId,     Waterfall::kClassId,  Fountain::kClassId, GeomObj::kClassId,
    CustomModel::kClassId,
};
constexpr uint32_t kSurfacePickFlags = 0xC0012;
constexpr int kSurfacePickMode = 8;

// The filter that PickSurface hands to the pick query. The object must not be null, since its
// class is asked for at once.
bool IsSnapSurfaceClass(const PickQuery& /*query*/, Object* object)
{
    for (int id : kSurfaceClasses)
        if (object->IsKindOf(id))
            return true;
    return false;
}

// False without a current view or scene, or when the ray meets nothing; hit and normal are then
// left as the caller had them, so they may be read only after true.
bool PickSurface(const int screen[2], const Object* ignore, Vec3& hit, Vec3& normal)
{
    View* view = View::Current();
    Scene* scene = App::GetScene();
    if (!view || !scene)
        return false;
    Vec3 origin{}, farPoint{};
    view->GetPickRay(screen, origin, farPoint);
    // The cast is there because the query takes a pointer to a non-const object; this function
    // itself changes nothing in the ignored object.
    PickQuery query;
    // The scene's pick stops the ground at the pools' water first.
    PickQuery::Init(query, origin, farPoint, kSurfacePickFlags, &IsSnapSurfaceClass, nullptr,
                    const_cast<Object*>(ignore), kSurfacePickMode);
    scene->PickRay(query);
    if (!query.Hit)
        return false;
    hit = query.HitPoint;
    normal = query.HitNormal;
    return true;
}

// Tells whether the model has at least one part whose name begins with "fx_snapsurf". A model that
// fails to load or has no root part counts as having none.
bool HasSnapSurfacePart(const std::wstring& modelPath)
{
    Model* model = App::LoadModelCopy(modelPath);
    if (!model || !model->Root())
        return false;
    // Held while looked at; the store drops the copy once nobody holds it.
    const ResourceRef hold(model);
    model->UpdateMatrices();
    std::vector<PartPlacement> parts;
    model->Root()->FindByPrefix(L"fx_snapsurf", parts, kIdentityMatrix, false);
    return !parts.empty();
}

// The boxes must overlap on all three axes, and touching counts: on x, 0 to 2 meets 2 to 5, but 0
// to 2 and 3 to 5 are apart, whatever y and z say.
bool BoxesMeet(const Box3& a, const Box3& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY && a.minZ <= b.maxZ &&
           b.minZ <= a.maxZ;
}

// Calls visit once for each accessory other than self that has a box meeting bounds and at least
// one "fx_snapmodel" part. The part matrices and the object's own transform are passed separately,
// so the callback has to combine them.
void ForEachSnapModel(const Box3& bounds, const Object* self,
                      void (*visit)(void* context, const std::vector<Mat4>& parts, const Mat4& transform),
                      void* context)
{
    Scene* scene = App::GetScene();
    if (!scene)
        return;
    ObjectList& list = scene->GetObjectList();
    // Held for the whole walk, so visit also runs under the lock.
    ObjectListLock lock(&list);
    std::vector<Model*> models;
    std::vector<PartPlacement> placed;
    std::vector<Mat4> parts;
    for (Object* object : list.UpdateOrder()) {
        // A null entry ends the walk; the entries behind it are not looked at.
        if (!object)
            break;
        if (object == self || !object->IsKindOf(Accessory::kClassId))
            continue;
        models.clear();
        object->GetModels(models);
        // Only the first model of an accessory is searched. The box test comes before the matrix
        // update and the search by name, so distant accessories cost little.
        if (models.empty() || !models.front() || !models.front()->Root() ||
            !BoxesMeet(object->GetBounds3D(), bounds))
            continue;
        Model& model = *models.front();
        model.UpdateMatrices();
        placed.clear();
        model.Root()->FindByPrefix(L"fx_snapmodel", placed, kIdentityMatrix, false);
        if (placed.empty())
            continue;
        // The same vector is refilled for the next accessory: visit must copy the matrices it
        // wants to keep after it returns.
        parts.clear();
        for (const PartPlacement& p : placed)
            parts.push_back(p.part->world);
        visit(context, parts, object->GetTransform());
    }
}

} // namespace

// Resets the table first in both cases, so removal leaves the default services and a repeated
// installation starts from them as well.
void InstallSurfaceSnapServices(bool on)
{
    SurfaceSnapServices& s = GetSurfaceSnapServices();
    s = SurfaceSnapServices();
    if (!on)
        return;
    s.hasSnapSurfacePart = &HasSnapSurfacePart;
    s.pickSurface = &PickSurface;
    s.groundHeight = [](float x, float z) { return GetGroundHeightAt(Vec3{x, 0, z}); };
    // Asked anew at each call, so a change of the switch works without installing again; with no
    // settings, snapping is off.
    s.snapEnabled = [] { return Settings::Current() && Settings::Current()->SnapEnabled; };
    s.forEachSnapModel = &ForEachSnapModel;
}
