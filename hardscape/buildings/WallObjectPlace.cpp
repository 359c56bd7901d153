// How a door or window hangs on its house: the model copy and its trim, the clip volume, the
// placement on the wall, following the house, drawing, picking and the plan symbol.
#include "hardscape/buildings/WallObject.h"

#include "core/PickQuery.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Door.h"
#include "objects/DesignHost.h"
#include "objects/MaterialSlots.h"
#include "objects/ObjectListOwner.h"
#include "objects/OutlineHolder.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "render/MirrorSurface.h"
#include "render/Model.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

namespace {

// FindWallAt results count as a wall only when they lie below this value; it is also the starting
// score of the nearest-wall search.
constexpr float kNoWall = 9999999.0f;

// Refreshes the matrices before searching, so the matrix reported with each part matches the
// root's current placement. A model without a root gives an empty list, which lets callers take a
// non-empty result as proof that there is a root.
std::vector<PartPlacement> FindParts(Model& model, const wchar_t* prefix)
{
    std::vector<PartPlacement> found;
    model.UpdateMatrices();
    if (model.Root())
        model.Root()->FindByPrefix(prefix, found, kIdentityMatrix, true);
    return found;
}

// Both strings are lowered as copies, so the arguments stay untouched. An empty word is found in
// any text.
bool ContainsNoCase(const std::wstring& text, const wchar_t* word)
{
    std::wstring a = text, b = word;
    std::transform(a.begin(), a.end(), a.begin(), ::towlower);
    std::transform(b.begin(), b.end(), b.begin(), ::towlower);
    return a.find(b) != std::wstring::npos;
}

// Boxes that merely touch count as meeting: a.maxX = 5 against b.minX = 5 passes.
bool BoxesMeet(const Box3& a, const Box3& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY && a.minZ <= b.maxZ &&
           b.minZ <= a.maxZ;
}

// A flat box with min equal to max is valid; one that is inverted on any axis, as a box nothing
// was added to, is not.
bool ValidBox(const Box3& b) { return b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ; }

// Takes both corners of the added box as they are, so callers check it with ValidBox first.
void Widen(Box3& box, const Box3& by)
{
    Box3Extend(box, Box3Min(by));
    Box3Extend(box, Box3Max(by));
}

} // namespace

// Has to run on the placed copy and on the comparison copy of GetMaterialSlots alike, or the trim
// of the two would differ before any replacement is made.
void WallObject::PrepareTrimMaterials(Model& model)
{
    for (const PartPlacement& placed : FindParts(model, L"trim"))
        for (ModelMesh* mesh : placed.part->meshes)
            if (mesh)
                mesh->material.Pbr[1] = 0.1f;
}

// ---- Model and placement ----

void WallObject::ClearClipMeshes() { ClipMeshes.DeleteAll(); }

// The root's local matrix is where the placement is kept; there is no second copy in the object.
// Without a model the result is identity, so GetPosition then gives the origin.
Mat4 WallObject::GetTransform() const
{
    const Model* model = GetModel();
    return model && model->Root() ? model->Root()->local : kIdentityMatrix;
}

// Elements 12 to 14 hold the translation, the same ones Scale writes and SetTransform reads to
// look for a wall.
Vec3 WallObject::GetPosition() const
{
    const Mat4 m = GetTransform();
    return {m.m[12], m.m[13], m.m[14]};
}

// The height is the stored Elevation, without the limits ClampElevation applies when the wall
// matrix is computed.
Vec3 WallObject::GetBasePosition() const
{
    Vec3 p = GetPosition();
    p.y = Elevation;
    return p;
}

// A placement equal within 1e-5 is dropped, so repeated calls with the same matrix don't mark the
// model as changed.
void WallObject::PlaceModelRoot(const Mat4& placement)
{
    Model* model = GetModel();
    if (!model || !model->Root() || Mat4NearlyEqual(model->Root()->local, placement, 1e-5f))
        return;
    model->Root()->local = placement;
    model->MarkChanged();
}

// Measures the model without its placement by setting the root to identity for the moment and
// putting it back. The method is const, yet it touches the shared model, so the root must not be
// read or set elsewhere in between.
Box3 WallObject::ModelSpaceBounds() const
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return kEmptyBox3;
    const Mat4 kept = model->Root()->local;
    if (!Mat4NearlyEqual(kept, kIdentityMatrix, 1e-5f)) {
        model->Root()->local = kIdentityMatrix;
        model->MarkChanged();
    }
    const Box3 bounds = model->GetBounds();
    // When the root was identity to begin with, nothing was altered and nothing needs to be
    // restored or marked.
    if (!Mat4NearlyEqual(kept, model->Root()->local, 1e-5f)) {
        model->Root()->local = kept;
        model->MarkChanged();
    }
    return bounds;
}

// Loads a fresh copy, applies the replacement materials, then the house's trim colour, then
// measures and places it. The order matters: SetTransform divides by BaseSize, so measuring comes
// before placing. If loading fails, the object is left without a model and the sizes and placement
// stay as they were.
void WallObject::SetModel(const std::wstring& rawPath, const Mat4& placement)
{
    const std::wstring path = MakeRelativePath(rawPath);
    // The walls cut by the old clip volume are marked while ClipMeshes and ModelBounds still
    // describe the old model.
    if (!ClipMeshes.Empty())
        InvalidateHostWalls();
    Model* copy = TheDesignHost().LoadModelCopy(path);
    PlacedModel.Reset(copy);
    if (!copy)
        return;
    PrepareTrimMaterials(*copy);
    Building* building = GetHostBuilding();
    // Remembers each trim mesh's texture before Materials.Build runs. A mesh whose texture differs
    // afterwards has been given another material, and the house's trim colour must not paint over
    // it.
    std::vector<std::pair<ModelMesh*, std::wstring>> trim;
    if (building)
        for (const PartPlacement& placed : FindParts(*copy, L"trim"))
            for (ModelMesh* mesh : placed.part->meshes)
                if (mesh)
                    trim.emplace_back(mesh, mesh->material.GetColorTexturePath());
    Materials.Build(*copy);
    MaterialModel.Reset(nullptr);
    if (building) {
        HostTrimColor = building->TrimColor;
        // The lowest byte becomes the first component. For 0xFF336699 the calls pass 0x99, 0x66,
        // 0x33 and 0xFF divided by 255, that is 0.6, 0.4, 0.2 and 1.0.
        const uint32_t c = HostTrimColor;
        for (auto& [mesh, texture] : trim)
            if (mesh->material.GetColorTexturePath() == texture)
                mesh->material.SetColor(float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                                        float((c >> 16) & 0xFF) / 255.0f, float((c >> 24) & 0xFF) / 255.0f);
        copy->SetSolidColorIfTga(HostTrimColor);
    }
    // Any matrix the file put on the root is dropped, so that BaseSize is the model's own size.
    if (copy->Root() && !Mat4NearlyEqual(copy->Root()->local, kIdentityMatrix, 1e-5f)) {
        copy->Root()->local = kIdentityMatrix;
        copy->MarkChanged();
    }
    const Box3 b = copy->GetBounds();
    // Each side is at least 1, so a pane 0.2 deep counts as 1 and the later divisions by BaseSize
    // can't meet zero. A model without valid bounds gets 1 on all sides.
    BaseSize = ValidBox(b) ? Vec3{std::max(b.maxX - b.minX, 1.0f), std::max(b.maxY - b.minY, 1.0f),
                                  std::max(b.maxZ - b.minZ, 1.0f)}
                           : Vec3{1, 1, 1};
    // Only an object with no size at all takes the model's, which makes its scale 1. An object
    // already sized keeps its Width, Height and Depth when the model changes, and the scale
    // follows from the new BaseSize.
    if (std::fabs(Width) < 1e-5f && std::fabs(Height) < 1e-5f && std::fabs(Depth) < 1e-5f) {
        Width = BaseSize.x;
        Height = BaseSize.y;
        Depth = BaseSize.z;
    }
    SetTransform(placement);
    if (building)
        MarkChanged(1);
}

// The meshes are stored already transformed, so they go stale when the object moves or gets
// another model copy and must then be collected again.
void WallObject::CollectClipMeshes()
{
    ClearClipMeshes();
    Model* model = GetModel();
    if (!model)
        return;
    for (const PartPlacement& placed : FindParts(*model, L"fx_clip")) {
        // The part's own matrix applies first, then the one FindParts reported with it.
        Mat4 world = placed.part->local;
        Mat4Multiply(world, placed.matrix);
        for (const ModelMesh* mesh : placed.part->meshes)
            if (mesh && mesh->data)
                ClipMeshes.Add(mesh->Transformed(world, nullptr, true));
    }
}

// The lower limit follows the model's own bottom: with minY = 30 the elevation may go down to -30
// - kLowestBelowBase. The upper limit is applied first, so the lower one wins should they ever
// cross. An object without a house isn't limited.
float WallObject::ClampElevation() const
{
    if (!GetHostBuilding())
        return Elevation;
    const Box3 b = ModelSpaceBounds();
    const float minY = ValidBox(b) ? b.minY : 0.0f;
    return std::max(-minY - kLowestBelowBase, std::min(Elevation, kMaxElevation));
}

// Works out where the model stands for a given link without changing Host, so a link can be tried
// before it is taken. The optional wallFrame receives the frame before mirroring and the depth
// push, which is what FitSymbol needs. On false the placement must not be used.
bool WallObject::ComputeWallMatrix(const HostLink& link, Mat4& placement, Mat4* wallFrame) const
{
    const Object* o = FromHandle({link.Index, link.Magic});
    if (!o || !o->IsKindOf(Building::kClassId))
        return false;
    const Building& building = *static_cast<const Building*>(o);
    const Vec3 scale{Width / BaseSize.x, Height / BaseSize.y, Depth / BaseSize.z};
    if (!building.GetWallFrame(placement, link, ClampElevation(), scale))
        return false;
    if (wallFrame)
        *wallFrame = placement;
    float e = 0.0f;
    // A model with a clip volume keeps its own depth position in the opening. Any other is pushed
    // back until its front reaches the wall plane: minZ = -2, maxZ = 3 gives e = -3. One thinner
    // than 1 goes 0.2 further: minZ = 0, maxZ = 0.5 gives e = -0.7, so it spans -0.7 to -0.2.
    // CollectClipMeshes must therefore have run before this.
    if (ClipMeshes.Empty()) {
        Box3 box = ModelSpaceBounds();
        // For a door the trim decides the push instead of the whole model, so that a handle or
        // leaf standing out in front doesn't sink the frame into the wall.
        if (IsKindOf(Door::kClassId)) {
            if (Model* model = GetModel()) {
                const std::vector<PartPlacement> trim = FindParts(*model, L"trim");
                if (!trim.empty()) {
                    // Hidden trim adds nothing: with all of it hidden the whole model pushes.
                    Box3 t = kEmptyBox3;
                    // The trim is measured with the root at identity, in the same space as
                    // ModelSpaceBounds, and the placement is put back afterwards.
                    const Mat4 kept = model->Root()->local;
                    model->Root()->local = kIdentityMatrix;
                    model->MarkChanged();
                    model->UpdateMatrices();
                    for (const PartPlacement& placed : trim)
                        placed.part->AddToBounds(t);
                    model->Root()->local = kept;
                    model->MarkChanged();
                    if (ValidBox(t))
                        box = t;
                }
            }
        }
        if (ValidBox(box)) {
            e = -box.maxZ;
            if (box.maxZ - box.minZ < 1.0f)
                e -= 0.2f;
        }
    }
    // The steps apply in the order written: mirror, push, wall frame. The push therefore happens
    // in the model's own units and is scaled by the frame along with the model.
    Mat4 a = kIdentityMatrix;
    if (Mirrored)
        Mat4Scale(a, -1.0f, 1.0f, 1.0f);
    if (e != 0.0f)
        Mat4Translate(a, 0.0f, 0.0f, e);
    Mat4Multiply(a, placement);
    placement = a;
    return true;
}

// All moves end here. With a house, the matrix is merely a request: its position selects the wall,
// and the final placement comes from ComputeWallMatrix. The matrix is used as given when there is
// no house, no wall is found or the wall frame fails. Flags, sizes and Elevation must be up to
// date before the call, since the placement and the symbol are derived from them.
void WallObject::SetTransform(const Mat4& matrix)
{
    ApplyScale(Width / BaseSize.x, Height / BaseSize.y, Depth / BaseSize.z);
    Mat4 placement = matrix;
    Mat4 frame = matrix;
    Building* building = GetHostBuilding();
    if (building) {
        HostLink link;
        const Vec3 at{matrix.m[12], matrix.m[13], matrix.m[14]};
        // Only the present house is searched. The object can slide round to another wall of it,
        // but changing houses takes AttachTo.
        if (building->FindWallAt(at, &link, nullptr, nullptr) < kNoWall) {
            Host = link;
            Mat4 computed;
            if (ComputeWallMatrix(Host, computed, &frame))
                placement = computed;
            else
                frame = matrix;
        }
    }
    PlaceModelRoot(placement);
    FitSymbol(frame);
    // One unit above the wall top, the height at which Draw and DrawPlanShadow show the symbol.
    if (building)
        PlanHeight = building->GetWallTop() + 1.0f;
    MarkChanged(1);
}

// A mirroring matrix goes through ApplyTransform, because the wall placement is computed anew and
// a mirror left in the matrix alone would be lost.
void WallObject::TransformShape(const Mat4& matrix)
{
    if (Mat4IsMirrored(matrix)) {
        ApplyTransform(matrix);
        return;
    }
    Mat4 m = GetTransform();
    Mat4Multiply(m, matrix);
    SetTransform(m);
}

// Flips the flags whatever the matrix holds, so it is meant for mirroring ones; two calls bring
// the flags back. They are flipped first because SetTransform reads Mirrored for the model and
// FlipHoriz for the symbol.
void WallObject::ApplyTransform(const Mat4& matrix)
{
    FlipHoriz = !FlipHoriz;
    Mirrored = !Mirrored;
    Mat4 m = GetTransform();
    Mat4Multiply(m, matrix);
    SetTransform(m);
}

// Dist runs from 0 to 1 along the wall, so 0.25 becomes 0.75. Nothing is moved here; the new
// values take effect when the wall matrix is next computed.
void WallObject::OnHostMirrored()
{
    Host.Dist = 1.0f - Host.Dist;
    FlipHoriz = !FlipHoriz;
    Mirrored = !Mirrored;
}

// Ignores NaN and infinity. The value is neither limited nor applied to the model here; that
// happens with the next placement.
void WallObject::SetElevation(float value)
{
    if (std::isfinite(value))
        Elevation = value;
}

void WallObject::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly,
                           bool snap)
{
    // With its house selected as well, the object doesn't move on its own; it keeps its place on
    // the wall.
    Building* building = GetHostBuilding();
    if (building && building->IsSelected())
        return;
    // Starts from the reference matrix rather than the current one, so an offset counted from the
    // start of a drag isn't added up over repeated calls.
    Mat4 m = reference;
    if (heightOnly) {
        // The raw value is stored first because ClampElevation reads the member. With snapping,
        // anything closer than 6 to the base drops onto it: 5.9 becomes 0, while 6 stays.
        Elevation = position.y + offset.y;
        Elevation = ClampElevation();
        if (snap && std::fabs(Elevation) < 6.0f)
            Elevation = 0.0f;
    } else if (!(offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f)) {
        Mat4TranslateVec(m, offset);
    }
    SetTransform(m);
}

void WallObject::Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
                       const Vec3& change)
{
    (void)saved;
    // The factors are in the terms SetTransform uses, size divided by BaseSize: start 1.2 with
    // change 0.5 gives 1.8. ApplyScale must come before SetTransform, which works from the
    // resulting sizes.
    const Vec3 s{(1.0f + change.x) * start.x, (1.0f + change.y) * start.y, (1.0f + change.z) * start.z};
    ApplyScale(s.x, s.y, s.z);
    Mat4 m = GetTransform();
    // The pivot moves away from the common centre by the same factor, so objects scaled together
    // keep their relative layout: centre 100, pivot 120 and change 0.5 give 130.
    m.m[12] = centre.x + (ownPivot.x - centre.x) * (1.0f + change.x);
    m.m[13] = centre.y + (ownPivot.y - centre.y) * (1.0f + change.y);
    m.m[14] = centre.z + (ownPivot.z - centre.z) * (1.0f + change.z);
    SetTransform(m);
}

// ---- The host ----

void WallObject::Detach()
{
    // The house must drop the object while the link still leads to it, so the link is cleared
    // afterwards.
    if (Building* building = GetHostBuilding())
        building->RemoveWallObject(this);
    Host.Index = -1;
    Host.Magic = 0;
    Host.ID = 0;
}

// Moves the object onto the wall named by the link and lists it with that house. If the link
// doesn't lead to a building or the wall gives no frame, it returns before detaching and the old
// host stays.
void WallObject::AttachTo(const HostLink& wanted)
{
    // Copied because the argument may be the object's own Host, which Detach clears below.
    const HostLink link = wanted;
    Object* o = FromHandle({link.Index, link.Magic});
    if (!o || !o->IsKindOf(Building::kClassId))
        return;
    Mat4 placement;
    if (!ComputeWallMatrix(link, placement, nullptr))
        return;
    Detach();
    Host = link;
    auto* building = static_cast<Building*>(o);
    // The house lists each handle once, even if the object was already entered there.
    if (std::find(building->WallObjects.begin(), building->WallObjects.end(), Handle()) == building->WallObjects.end())
        building->WallObjects.push_back(Handle());
    // Host is already the new one here, so the reloaded model takes the new house's trim colour.
    SetModel(ModelPath(), placement);
}

Building* WallObject::AttachToNearestWall(const Vec3& point, SnapEngine* engine, float maxDist,
                                          const std::vector<Object*>* buildings)
{
    // Detaches before searching, so when no wall is near enough the object is left without a
    // house.
    Detach();
    std::vector<Object*> candidates;
    // A list given by the caller replaces the scan of the design; hidden houses are left out only
    // by the scan.
    if (buildings) {
        candidates = *buildings;
    } else if (const ObjectListOwner* design = ListOwner()) {
        for (Object* o : design->Objects())
            if (o && o->IsKindOf(Building::kClassId) && !o->HasState(StateHidden))
                candidates.push_back(o);
    }
    float best = kNoWall;
    HostLink kept;
    Building* found = nullptr;
    for (Object* o : candidates) {
        if (!o || !o->IsKindOf(Building::kClassId))
            continue;
        auto* b = static_cast<Building*>(o);
        HostLink link;
        const float d = b->FindWallAt(point, &link, engine, nullptr);
        if (!(d < kNoWall))
            continue;
        // Stacked houses at equal distance: the lower one; then the first.
        const float score = d + 0.01f * b->Elevation;
        // At an equal distance of 5, houses at elevation 0 and 100 score 5 and 6, so the lower one
        // wins. The strict comparison keeps the first on a tie.
        if (!found || score < best) {
            best = score;
            kept = link;
            found = b;
        }
    }
    // The limit is compared with the score, so the elevation share counts towards it too.
    if (!found || !(best < maxDist))
        return nullptr;
    AttachTo(kept);
    // AttachTo can still refuse the link, so success is read from the host that results.
    return GetHostBuilding() == found ? found : nullptr;
}

// Moves the point onto the wall in x and z and keeps its own height. Without a house or a wall it
// comes back unchanged.
Vec3d WallObject::SnapToWall(const Vec3d& point, SnapEngine* engine)
{
    Building* building = GetHostBuilding();
    if (!building)
        return point;
    Vec3 nearest{0, 0, 0};
    if (!(building->FindWallAt({float(point.x), float(point.y), float(point.z)}, nullptr, engine, &nearest) <
          kNoWall))
        return point;
    return {nearest.x, point.y, nearest.z};
}

// Marks every building whose bounds meet the object's, not just the host, since the clip volume
// can reach a neighbouring house. ModelBounds comes from the last Rebuild, so calling this before
// and after a move covers both the old and the new spot.
void WallObject::InvalidateHostWalls()
{
    if (ClipMeshes.Empty())
        return;
    Box3 box = ModelBounds;
    if (ValidBox(box)) {
        box.minX -= 2; box.minY -= 2; box.minZ -= 2;
        box.maxX += 2; box.maxY += 2; box.maxZ += 2;
    }
    const ObjectListOwner* design = ListOwner();
    if (!design)
        return;
    // Works on its own copy of the list, so whatever MarkChanged sets off can't disturb the loop.
    const std::vector<Object*> objects = design->Objects();
    for (Object* o : objects)
        if (o && o->IsKindOf(Building::kClassId) && BoxesMeet(o->GetBounds3D(), box))
            o->MarkChanged(4);
}

// The clip meshes are still held at this point, so InvalidateHostWalls marks the walls and the
// opening can close.
void WallObject::OnRemoved()
{
    Object::OnRemoved();
    if (Building* building = GetHostBuilding())
        building->RemoveWallObject(this);
    InvalidateHostWalls();
}

// ---- Rebuild ----

void WallObject::Rebuild()
{
    Building* building = GetHostBuilding();
    if (!building || building->IsEditing())
        return;
    // An object not built yet is entered with its house through AttachTo. One already built marks
    // the walls around its old position, while the old bounds and clip meshes are still there.
    if (HasState(StateNotBuilt)) {
        const HostLink link = Host;
        AttachTo(link);
    } else {
        InvalidateHostWalls();
    }
    // Needed before the wall matrix, which decides on the depth push by whether there are clip
    // meshes.
    CollectClipMeshes();
    Mat4 placement, frame;
    if (!ComputeWallMatrix(Host, placement, &frame))
        return;
    PlaceModelRoot(placement);
    FitSymbol(frame);
    SetModel(ModelPath(), placement);
    // ModelBounds stays the model alone, for the wall invalidation and the mirrors; Bounds is
    // widened below by the plan symbol.
    if (Model* model = GetModel())
        ModelBounds = Bounds = model->GetBounds();
    if (PlanSymbol && ValidBox(PlanSymbol->Bounds))
        Widen(Bounds, PlanSymbol->Bounds);
    // SetModel has put a new copy in place, so the volumes are collected again from that copy
    // where it now stands.
    CollectClipMeshes();
    MirrorSurfaces.clear();
    if (Model* model = GetModel())
        CollectMirrorItems(*model, MirrorSurfaces);
    ApplyNightLook(PerspectiveContext());
    BuildCovering();
    ApplyGlassMaterial();
    PlanHeight = building->GetWallTop() + 1.0f;
    // This second call marks the walls at the new position, with the new bounds and clip meshes.
    InvalidateHostWalls();
}

// ---- Drawing and picking ----

void WallObject::Draw()
{
    const RenderContext* context = RenderContext::Current();
    Model* model = GetModel();
    if (!context)
        return;
    Building* building = GetHostBuilding();
    // In the plan of a house with its own plan look the symbol stands in for the model. This comes
    // before the model check, so the symbol shows even when the model failed to load.
    if (context->viewKind == 0 && building && building->GetRoofLook().CustomView && PlanSymbol &&
        !PlanSymbol->GetParts().empty()) {
        // The symbol is an object of its own, so selection and highlight are handed over on each
        // draw.
        PlanSymbol->SetStateBits(StateSelected, IsSelected());
        PlanSymbol->SetStateBits(StateHighlighted, HasState(StateHighlighted));
        PlanSymbol->DrawElevation = PlanHeight;
        PlanSymbol->DrawOpacity = 1.0f;
        PlanSymbol->Draw();
        return;
    }
    if (!model)
        return;
    // The glazing sorts just in front of the object, so the opening behind it blends first.
    Vec3 position = GetPosition();
    Mat4TransformPoints(context->view, &position, 1);
    if (model->Root()) {
        std::vector<PartPlacement> glass;
        // The prefix search also finds longer names, so the whole name is compared before the
        // depth is set.
        model->Root()->FindByPrefix(L"glass", glass, kIdentityMatrix, true);
        for (const PartPlacement& p : glass)
            if (PartNameEquals(p.part->name, L"glass"))
                p.part->sortDepth = position.z - 2.0f;
    }
    // Draws once without the interior, then restores the setting. ApplyNightLook changes the model
    // itself, which is why the next ordinary draw has to apply the look again.
    if (context->purpose == kNoInteriorPurpose) {
        const bool interior = ShowInterior;
        ShowInterior = false;
        ApplyNightLook(context);
        model->Draw(this);
        ShowInterior = interior;
        // The pane now shows the look without interior, whatever the lit state says.
        LookStale = true;
        return;
    }
    // The look is applied again only if it is stale or the lights switch at the shown hour, not on
    // each frame.
    if (ShowInterior && !ClipMeshes.Empty() && (LookStale || LightsOnAt(HourOf(context)) != LightsOn))
        ApplyNightLook(context);
    model->Draw(this);
    // Its own outline, as every selected object has: the move tool's frame round a selection of
    // several lies outside all of them and marks none.
    if (IsMarkedInPlan(int(context->purpose)))
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void WallObject::DrawShadow()
{
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void WallObject::DrawMirrorMask()
{
    if (!HasMasks())
        return;
    // Borrowed pointers: MirrorSurfaces keeps ownership, and Rebuild replaces the surfaces.
    std::vector<MirrorSurface*> surfaces;
    surfaces.reserve(MirrorSurfaces.size());
    for (const std::unique_ptr<MirrorSurface>& surface : MirrorSurfaces)
        surfaces.push_back(surface.get());
    RegisterModelMirrors(surfaces, GetPosition(), ModelBounds);
}

namespace {
// The glass, the covering and the effect parts are the object's own dressing, not the model's.
bool WallObjectDressingPart(const std::wstring& name)
{
    // "opening" is the pane's part once the night look has renamed it.
    return EqualNoCase(name, L"glass") || EqualNoCase(name, L"covering") || EqualNoCase(name, L"opening") ||
           (name.size() >= 3 && EqualNoCase(std::wstring_view(name).substr(0, 3), L"fx_"));
}

// The meshes of every part below the root as if the model were flattened: each part on its own,
// the dressing parts left out (their children still count).
void WallObjectMaterialMeshes(const Part& part, bool root, std::vector<ModelMesh*>& meshes)
{
    if (!root && !WallObjectDressingPart(part.name))
        for (ModelMesh* mesh : part.meshes)
            if (mesh)
                meshes.push_back(mesh);
    for (const Part* child : part.children)
        if (child)
            WallObjectMaterialMeshes(*child, false, meshes);
}
} // namespace

// Compares a freshly loaded copy, which supplies the original materials, with the placed model,
// which supplies the current ones. The slots point at meshes of the placed model, so the list is
// outdated as soon as SetModel loads another copy.
std::unique_ptr<MaterialSlotList> WallObject::GetMaterialSlots() const
{
    Model* placed = GetModel();
    Model* copy = placed ? TheDesignHost().LoadModelCopy(ModelPath()) : nullptr;
    MaterialModel.Reset(copy);
    if (!copy || !copy->Root())
        return nullptr;
    PrepareTrimMaterials(*copy);
    // The slot numbers the placed copy's meshes carry: those of the whole model (a list of no
    // pairs only numbers them).
    CustomMaterials numbering;
    numbering.ApplyToModel(*copy);
    std::vector<ModelMesh*> meshes;
    WallObjectMaterialMeshes(*copy->Root(), true, meshes);
    if (meshes.empty())
        return nullptr;
    auto list = std::make_unique<MaterialSlotList>();
    list->owner = this;
    list->ownsSlots = true;
    std::vector<int> keys;
    for (const ModelMesh* mesh : meshes) {
        // One slot per key, made from the first mesh that has it. keys and slots grow together, so
        // an index into one fits the other; materials that are not eligible or have a negative key
        // get none.
        const int key = mesh->material.matchKey;
        if (!CustomMaterials::IsEligible(mesh->material) || key < 0 ||
            std::find(keys.begin(), keys.end(), key) != keys.end())
            continue;
        keys.push_back(key);
        list->slots.push_back({{mesh->material, mesh->material}, {}, {}});
    }
    std::vector<ModelMesh*> shown;
    if (placed->Root())
        WallObjectMaterialMeshes(*placed->Root(), true, shown);
    // With keys {4, 7}, a placed mesh of key 7 lands in slots[1]. A slot that no placed mesh
    // matches keeps the original as its replacement.
    for (ModelMesh* mesh : shown) {
        const auto at = std::find(keys.begin(), keys.end(), mesh->material.matchKey);
        if (at == keys.end() || !CustomMaterials::IsEligible(mesh->material))
            continue;
        MaterialSlot& slot = list->slots[size_t(at - keys.begin())];
        slot.replacement = mesh->material;
        slot.meshes.push_back(mesh);
        slot.bumpScales.push_back(mesh->material.BumpScale);
    }
    return list;
}

// The model is loaded afresh, so a material no longer in the list returns to its original.
void WallObject::SetMaterials(const std::vector<MaterialPair>& list)
{
    Materials.CopyFrom(list);
    SetModel(ModelPath(), GetTransform());
    MarkChanged(1);
}

void WallObject::DrawPlanShadow(PlanShadows& shadows)
{
    const RenderContext* context = RenderContext::Current();
    Building* building = GetHostBuilding();
    if (!context || context->viewKind != 0 || !building || !building->GetRoofLook().CustomView || !PlanSymbol)
        return;
    PlanSymbol->DrawElevation = PlanHeight;
    PlanSymbol->DrawOpacity = 1.0f;
    PlanSymbol->DrawPlanShadow(shadows);
}

Rect2 WallObject::GetViewRect() const
{
    Model* model = GetModel();
    if (!model)
        return kEmptyRect2;
    const RenderContext* context = RenderContext::Current();
    const View* view = View::Current();
    // In the plan of a house drawn with its own plan look the window is its symbol there: its
    // rectangle is the symbol's, as its own mark is, so that the move tool's frame round several
    // stands outside their marks instead of along the wall line the model's box lies on.
    const RenderContext* shown = context;
    // Outside a render the current view's own context tells whether this is the plan; a negative
    // view number falls back to view 2.
    if (!shown && view)
        shown = view->cameras[view->currentView < 0 ? 2 : view->currentView].renderContext.get();
    Building* building = GetHostBuilding();
    if (shown && shown->viewKind == 0 && building && building->GetRoofLook().CustomView && PlanSymbol &&
        !PlanSymbol->GetParts().empty())
        return PlanSymbol->GetViewRect();
    // Outside a render (a rubber band, a hover) and in plan the model's box in the interactive
    // view: the model's own rectangle is that of whatever render ran last.
    if (!context || (view && view->currentView != 2)) {
        if (!ValidBox(ModelBounds))
            return kEmptyRect2;
        // Each bit of k selects one side: k = 5 gives maxX, minY, maxZ.
        Poly corners;
        for (int k = 0; k < 8; ++k)
            corners.points.push_back({(k & 1) ? ModelBounds.maxX : ModelBounds.minX,
                                      (k & 2) ? ModelBounds.maxY : ModelBounds.minY,
                                      (k & 4) ? ModelBounds.maxZ : ModelBounds.minZ});
        return OutlineViewRect(corners);
    }
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

void WallObject::RayPick(PickQuery& query)
{
    // In the plan, where the house draws its plan look, the object shows as its symbol: a click
    // inside the symbol's outline picks it. The view is the one the tools work in, not the last
    // render started.
    Building* building = GetHostBuilding();
    const View* view = View::Current();
    if (view && view->currentView == 0 && building && building->GetRoofLook().CustomView && PlanSymbol) {
        Vec3 hit;
        if (PlanSymbol->HitsPlanRect(query, hit))
            PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), 0, -1);
        // A miss on the symbol picks nothing; the model isn't tried, since it isn't what the plan
        // shows.
        return;
    }
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

// ---- The plan symbol ----

std::wstring WallObject::PickDefaultSymbol(const std::wstring& current, const wchar_t* defaultFile,
                                           const wchar_t* keyword, const wchar_t* keywordFile) const
{
    // Keeps the current symbol as long as it agrees with the model's title about the keyword. If
    // just the title has it, keywordFile is returned; if just the symbol has it, defaultFile.
    // Without a model there is no title to judge by, so any non-empty current symbol stays.
    const std::wstring model = ModelPath();
    if (!model.empty()) {
        const std::wstring title = GetFileTitle(StripPathOptions(model));
        if (ContainsNoCase(title, keyword))
            return ContainsNoCase(current, keyword) ? current : keywordFile;
        return !current.empty() && !ContainsNoCase(current, keyword) ? current : defaultFile;
    }
    return current.empty() ? defaultFile : current;
}

void WallObject::SetSymbol(const std::wstring& given)
{
    if (!PlanSymbol)
        return;
    std::wstring path = given;
    if (!path.empty())
        path = StripPathOptions(path);
    // An empty path or a file that doesn't exist is replaced by the default symbol.
    if (path.empty() || !SuperFileMgr::Get().Exists(path))
        path = GetDefaultSymbol(path);
    path = MakeRelativePath(path);
    PlanSymbol->Pos = {0, 0, 0};
    PlanSymbol->Size[0] = PlanSymbol->Size[1] = 0.0f;
    PlanSymbol->Angle = 0.0f;
    PlanSymbol->Transp = 0.0f;
    PlanSymbol->Aspect = false;
    // The same path in other letter case counts as unchanged, and the loaded parts and their
    // sorting are kept.
    const bool changed = !EqualNoCase(PlanSymbol->Path, path);
    if (changed)
        PlanSymbol->SetPath(path);
    PlanSymbol->UpdateMatrix();
    if (changed) {
        PlanSymbol->Rebuild();
        // The parts' matrices are recorded straight after the symbol's rebuild, before FitSymbol
        // moves anything. Each later fit starts from these originals.
        const std::vector<Object*> parts = PlanSymbol->GetParts();
        SymbolElementMatrices.clear();
        for (Object* part : parts)
            SymbolElementMatrices.push_back(part->GetTransform());
        SymbolOpeningShapes.clear();
        SymbolOtherShapes.clear();
        const Box3 b = PlanSymbol->Bounds;
        int wall = -1;
        for (size_t i = 0; i < parts.size() && wall < 0; ++i) {
            if (!parts[i]->IsKindOf(CadShape::kClassId))
                continue;
            const auto* shape = static_cast<const CadShape*>(parts[i]);
            const Shape* s = shape->GetShape();
            if (!s || s->curves.empty() || !s->curves[0]->closed || shape->Transparency >= 1e-5f)
                continue;
            const std::vector<Vec3>& pts = s->poly.points;
            if (pts.size() != 4)
                continue;
            // The wall opening is the first closed, opaque four-point outline with exactly two
            // points on the symbol's minZ edge, within 1. With minZ = -4, points at z = -4, -4, 2,
            // 2 qualify; a flat strip with all four near -4 doesn't.
            int near = 0;
            for (const Vec3& p : pts)
                if (std::fabs(b.minZ - p.z) < 1.0f)
                    ++near;
            if (near == 2)
                wall = int(i);
        }
        if (wall >= 0) {
            SymbolOpeningShapes.push_back(wall);
            // Shapes lying within the opening's box, widened by 1 on each side, are fitted with
            // it; the remaining shapes form the other group. Parts that are not CadShape enter
            // neither list here.
            Box3 k = parts[size_t(wall)]->GetBounds3D();
            k.minX -= 1; k.minY -= 1; k.minZ -= 1;
            k.maxX += 1; k.maxY += 1; k.maxZ += 1;
            for (size_t j = 0; j < parts.size(); ++j) {
                if (int(j) == wall || !parts[j]->IsKindOf(CadShape::kClassId))
                    continue;
                const Box3 e = parts[j]->GetBounds3D();
                const bool inside = e.minX >= k.minX && e.minY >= k.minY && e.minZ >= k.minZ && e.maxX <= k.maxX &&
                                    e.maxY <= k.maxY && e.maxZ <= k.maxZ;
                (inside ? SymbolOpeningShapes : SymbolOtherShapes).push_back(int(j));
            }
        } else {
            for (size_t j = 0; j < parts.size(); ++j)
                SymbolOtherShapes.push_back(int(j));
        }
    }
    // Places the object again even when the path is unchanged, because the symbol's own placement
    // was reset above.
    SetTransform(GetTransform());
}

// Stretches the symbol to the object's width in two groups, then sets each part on the wall. The
// opening is fitted in depth to the wall line, while the other shapes keep their proportions.
void WallObject::FitSymbol(const Mat4& wallFrame)
{
    Building* building = GetHostBuilding();
    if (!building || !PlanSymbol)
        return;
    const std::vector<Object*> parts = PlanSymbol->GetParts();
    // The recorded matrices belong to the parts by index, so nothing is fitted if the counts
    // differ.
    if (parts.empty() || SymbolElementMatrices.size() != parts.size())
        return;
    const float w = std::max(Width, 1.0f);
    const float t = std::max(building->GetRoofLook().PlanLineStyle.width, 0.1f);
    Box3 o = kEmptyBox3, p = kEmptyBox3;
    auto gather = [&](const std::vector<int>& list, Box3& box) {
        for (int i : list) {
            if (i < 0 || size_t(i) >= parts.size())
                continue;
            Object* part = parts[size_t(i)];
            // Each part goes back to its original matrix before it is measured; otherwise every
            // fit would build on the one before.
            part->SetTransform(SymbolElementMatrices[size_t(i)]);
            part->Rebuild();
            Box3 b = part->GetBounds3D();
            if (part->IsKindOf(CadShape::kClassId))
                if (Shape* s = part->GetShape())
                    b = s->poly.GetBounds();
            if (ValidBox(b))
                Widen(box, b);
        }
    };
    gather(SymbolOtherShapes, o);
    gather(SymbolOpeningShapes, p);
    std::vector<Mat4>& elements = PlanSymbol->MemberMatrices;
    // Parts in neither group keep their original matrix within the symbol.
    elements = SymbolElementMatrices;
    // The width is taken over both groups, so shapes that reach beyond the opening still end up
    // within the object's width.
    const float x0 = std::min(o.minX, p.minX), x1 = std::max(o.maxX, p.maxX);
    if (!SymbolOtherShapes.empty() && x0 <= x1 && o.minY <= o.maxY && o.minZ <= o.maxZ) {
        Mat4 m = kIdentityMatrix;
        if (-(x1 + x0) / 2 != 0.0f || -o.minZ != 0.0f)
            Mat4Translate(m, -(x1 + x0) / 2, 0.0f, -o.minZ);
        // One factor serves both x and z, so a door swing stays round. For x from -20 to 20 and w
        // = 60, k is 1.5; shapes 10 deep then run from 0 to -15, and with t = 2 the shift below
        // moves them to -1 through -16, starting at the edge of the wall line.
        const float k = w / std::max(x1 - x0, 1.0f);
        const float sx = FlipHoriz ? -k : k, sz = FlipVert ? k : -k;
        if (sx != 1.0f || sz != 1.0f)
            Mat4Scale(m, sx, 1.0f, sz);
        const float d = FlipVert ? t / 2 : -t / 2;
        if (d != 0.0f)
            Mat4Translate(m, 0.0f, 0.0f, d);
        for (int i : SymbolOtherShapes) {
            Mat4 e = SymbolElementMatrices[size_t(i)];
            Mat4Multiply(e, m);
            elements[size_t(i)] = e;
        }
    }
    if (!SymbolOpeningShapes.empty() && ValidBox(p)) {
        // The opening is made a little deeper than the wall line, so that it covers it: t = 0.2
        // gives 0.2 + 0.21 = 0.41, and t = 2 gives 2 + 0.25 = 2.25.
        const float g = std::min(1.05f * t, 0.25f);
        float sx = w / std::max(p.maxX - p.minX, 1.0f);
        float sz = -(t + g) / std::max(p.maxZ - p.minZ, 1.0f);
        if (FlipHoriz)
            sx = -sx;
        if (FlipVert)
            sz = -sz;
        Mat4 m = kIdentityMatrix;
        if (-(p.maxX + p.minX) / 2 != 0.0f || -(p.minZ + p.maxZ) / 2 != 0.0f)
            Mat4Translate(m, -(p.maxX + p.minX) / 2, 0.0f, -(p.minZ + p.maxZ) / 2);
        if (sx != 1.0f || sz != 1.0f)
            Mat4Scale(m, sx, 1.0f, sz);
        for (int i : SymbolOpeningShapes) {
            Mat4 e = SymbolElementMatrices[size_t(i)];
            Mat4Multiply(e, m);
            elements[size_t(i)] = e;
        }
    }
    Mat4 s = kIdentityMatrix;
    // The wall frame carries the model's scale, but the elements already have their final size, so
    // the inverse takes it out: Width 60 over BaseSize.x 40 puts 1.5 in the frame, and 40 / 60
    // cancels it.
    const float rx = BaseSize.x / Width, ry = BaseSize.y / Height, rz = BaseSize.z / Depth;
    if (rx != 1.0f || ry != 1.0f || rz != 1.0f)
        Mat4Scale(s, rx, ry, rz);
    Mat4Multiply(s, wallFrame);
    // The symbol's own rebuild would reset its placement from its size: its members are placed
    // here, each at its fitted element matrix on the wall.
    PlanSymbol->Placement = s;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Works on a copy, so MemberMatrices keeps the fit within the symbol and Placement holds
        // the step onto the wall.
        Mat4 e = elements[i];
        Mat4Multiply(e, s);
        parts[i]->SetTransform(e);
        parts[i]->Rebuild();
    }
    // The parts must be placed and rebuilt first, as the bounds are to show where they now stand.
    PlanSymbol->ComputeBounds();
    // A click picks the window where its symbol now stands on the wall.
    PlanSymbol->UpdateOutline();
    PlanSymbol->MarkChanged(1);
}
