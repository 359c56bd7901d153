// The pool pass: geometry of every pool whose model is empty, pools that overlap cut into one
// another, and the water surface.
#include "water/pools/Pool.h"

#include "animation/ObjectEffects.h"
#include "core/DesignReach.h"
#include "core/Plane.h"
#include "objects/OutlineDetailRefusal.h"
#include "plan/dimensions/BuildPlanUnionGeom.h"
#include "render/Geom.h"
#include "plan/dimensions/WideLine.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/kernels/OutlineBsp.h"
#include "water/features/WaterPool.h"
#include "water/features/WaterSim.h"
#include "water/pools/PoolDecking.h"
#include "water/pools/PoolShellBuilder.h"

#include <algorithm>
#include <cmath>

bool Pool::LinkOrder(const Pool* a, const Pool* b) { return ComparePoolOrder(a, b); }

// Works on the splash points gathered while the pool was built. It has to run after the pools they
// fall into have their water, because a target is asked for its ripple surface here and not when
// its point is made.
void Pool::ApplyLinks()
{
    // Water falling into a pool ripples that pool's surface.
    for (SplashPoint& point : splashPoints.points) {
        // The kind check guards the cast: a point whose target is something other than a pool
        // keeps whatever element it already had.
        if (point.target && point.target->IsKindOf(kClassId))
            point.element = static_cast<Pool*>(point.target)->water.FirstRippleSurface();
        if (point.element)
            linkedWater.push_back(point.element);
    }
    splashes.Clear();
    splashPoints.CreateSplashes(splashes, this, true);
    splashPoints.points.clear();
}

// True puts a ahead of b: the higher top first, then the smaller perimeter, then the larger minX,
// then the larger minZ. Each measure has a tolerance, within which the next one decides: tops at
// 10.00 and 10.03 differ by less than 0.05, so the perimeters are compared.
bool ComparePoolOrder(const Pool* a, const Pool* b)
{
    // A sort needs false for an element against itself.
    if (a == b)
        return false;
    const float topA = a->bounds.maxY, topB = b->bounds.maxY;
    if (topA - topB > 0.05f)
        return true;
    if (topB - topA > 0.05f)
        return false;
    if (std::fabs(a->perimeter - b->perimeter) > 0.5f)
        return a->perimeter < b->perimeter;
    if (std::fabs(a->bounds.minX - b->bounds.minX) > 0.1f)
        return a->bounds.minX > b->bounds.minX;
    if (std::fabs(a->bounds.minZ - b->bounds.minZ) > 0.1f)
        return a->bounds.minZ > b->bounds.minZ;
    // The handle settles pools alike in every measure, so their order does not depend on how they
    // were listed.
    return a->Handle() < b->Handle();
}

namespace {

// Compares plan extents and ignores height. Boxes that just touch count as overlapping: one ending
// at x = 10 meets one starting at x = 10. An empty box overlaps nothing.
bool OverlapInPlan(const Box3& a, const Box3& b)
{
    return !Box3IsEmpty(a) && !Box3IsEmpty(b) && a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ &&
           b.minZ <= a.maxZ;
}

// Gives null for a handle whose object is gone, removed or not a pool, so callers need a single
// null test.
Pool* ResolvePool(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Pool::kClassId) && !o->HasState(Object::StateRemoved) ? static_cast<Pool*>(o) : nullptr;
}

} // namespace

// The order of the list decides who cuts whom: pools ahead of this one clip it, and pools after it
// are clipped by it. The earlier pools must therefore already have been built, since their
// outerSolid is what does the cutting.
void Pool::BuildWithOverlaps(const std::vector<Pool*>& pools)
{
    splashPoints.points.clear();
    const auto own = std::find(pools.begin(), pools.end(), this);
    std::vector<const OutlineBsp*> clipList;
    std::vector<OverlapRecord> records;
    std::vector<Pool*> others;
    for (auto it = pools.begin(); it != pools.end(); ++it) {
        Pool* other = *it;
        if (!other || other == this || !OverlapInPlan(bounds, other->bounds))
            continue;
        // If this pool is not in the list, no partner counts as earlier and nothing clips it.
        const bool before = own != pools.end() && it < own;
        if (before && other->outerSolid)
            clipList.push_back(other->outerSolid.get());
        // Partners on both sides are recorded, even those with no solid to clip by. The rebuild
        // frame is kept so that a partner rebuilt since then shows up as a change.
        records.push_back({other->Handle(), other->RebuildFrame, before});
        others.push_back(other);
    }
    // A different number of partners is already a change. Otherwise the two lists are compared
    // position by position, and a stored partner that no longer resolves, or has a newer rebuild
    // frame, counts as one too.
    bool changed = records.size() != overlaps.size();
    for (size_t i = 0; !changed && i < records.size(); ++i) {
        Pool* stored = ResolvePool(overlaps[i].handle);
        changed = stored != ResolvePool(records[i].handle) || !stored || overlaps[i].rebuildFrame != stored->RebuildFrame;
    }
    Model* model = GetModel();
    if (changed && model)
        model->ResetParts();
    // Stored even when nothing is built below, because the perimeter calculation reads which
    // partners came earlier.
    overlaps = records;
    // A model that still has meshes is left as it is. The reset above is what lets a pool with
    // changed overlaps get past this test.
    if (!model || (model->Root() && model->Root()->CountMeshes() != 0))
        return;
    // Each build starts from what the rebuild found: a partner that moved away no longer
    // keeps this pool reaching down to it.
    lowestElevation = rebuildLowest;
    // The solid that cuts the later pools starts at lowestElevation, so it must reach down to
    // their floors. With rebuildLowest at -60 and a later partner's floorLessOne at -97,
    // lowestElevation becomes -97 and bounds.minY -97.5.
    for (size_t i = 0; i < records.size(); ++i)
        if (!records[i].before)
            lowestElevation = std::min(lowestElevation, others[i]->floorLessOne);
    if (!Box3IsEmpty(bounds))
        bounds.minY = lowestElevation - 0.5f;
    BuildGeometry(clipList);
    // Earlier partners now dress their walls where they pass through this pool. This has to follow
    // BuildGeometry, which makes the interiorSolid they are split by.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].before && (others[i]->UseOverlapTile || others[i]->UseOverlapFinish))
            others[i]->ApplyOverlapMaterials(*this);
}

// Drops all earlier results, then builds the shell, the two solids, the clipped outlines and the
// water, and hands the shell meshes to the model.
void Pool::BuildGeometry(const std::vector<const OutlineBsp*>& clipList)
{
    // Cleared ahead of the checks below, so a design that is refused leaves no geometry from the
    // previous build behind.
    finishLine.reset();
    copingLine.reset();
    interiorSolid.reset();
    outerSolid.reset();
    planFill.reset();
    ClearGroundAndWater();
    water.Clear();
    water.owner = Handle();
    glassMeshes.clear();
    linkedWater.clear();
    splashPoints.points.clear();
    RemoveAccentLinks(nullptr);

    // What a damaged design puts beyond any lot, or sizes no number can hold, builds nothing.
    const std::vector<Vec3> sizes{{WallWidth, TileSize, CopingHeight},
                                  {CopingOverhang, GlassHeight, GlassThickness},
                                  {topElevation, lowestElevation, floorLessOne}};
    if (!WithinDesignReach(m_outline.poly.points) || !WithinDesignReach(m_depth.poly.points) ||
        !WithinDesignReach(sizes))
        return;
    // Nor does an outline of more teeth than a shell is built along; it stays as drawn.
    if (RefuseOutlineDetail(std::vector<std::vector<Vec3>>{m_outline.poly.points, m_depth.poly.points}, m_detailTold))
        return;
    bool seamless = false;
    // The coping runs on into the decking only where the two look alike: the same picture laid
    // the same way and shaded with the same values.
    if (Object* host = Object::FromHandle(hostDecking); host && host->IsKindOf(PoolDecking::kClassId)) {
        const ObjectMaterial& deck = static_cast<PoolDecking*>(host)->deckingMaterial.material3D;
        const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-5f; };
        float wallColour[3], deckColour[3];
        wallMaterial.GetColor(wallColour);
        deck.GetColor(deckColour);
        // A Height other than zero or a coping type other than 3 rules out a seamless join,
        // whatever the materials are.
        seamless = std::fabs(Height) < 1e-5f && CopingTypeInUse() == 3 && wallMaterial.texture == deck.texture &&
                   near(wallMaterial.size, deck.size) && near(wallMaterial.angle, deck.angle) &&
                   near(wallMaterial.offsetX, deck.offsetX) && near(wallMaterial.offsetY, deck.offsetY) &&
                   near(wallColour[0], deckColour[0]) && near(wallColour[1], deckColour[1]) &&
                   near(wallColour[2], deckColour[2]);
    }
    PoolShellBuilder builder(*this, WallWidth, TileSize, m_depth, floorLessOne, lowestElevation, topElevation, AddTile,
                             CopingTypeInUse(), CopingHeight, CopingOverhang, NegEdgeWater, seamless, SingleTile,
                             GlassHeight, GlassThickness, NumTiersInUse(),
                             NegEdgeUseWall ? true : NegEdgeEntireSurf, clipList, WaterColor);
    std::vector<ModelMesh*> meshes;
    // Comes first because it fills innerOutline and outerOutline, which the outer solid and the
    // clipping below read.
    builder.BuildEdges(m_outline, meshes, innerOutline, outerOutline);
    interiorSolid = std::make_unique<OutlineBsp>();
    // Both solids end half a unit above topElevation, so a surface lying exactly at the top falls
    // inside them and not on their cap.
    interiorSolid->BuildFrom3D(m_outline.poly.points, lowestElevation, topElevation + 0.5f, false, 0.05f);
    outerSolid = std::make_unique<OutlineBsp>();
    if (!outerOutline.empty() && !outerOutline.front().empty())
        outerSolid->BuildFrom3D(outerOutline.front(), lowestElevation, topElevation + 0.5f, true, 0.05f);
    builder.Finish(meshes, glassMeshes, groundPatchMeshes, interiorSolid.get());
    std::vector<ModelMesh*> floors;
    // Collected after Finish, when the list of shell meshes is complete. These are borrowed
    // pointers; the meshes still belong to the main list.
    for (ModelMesh* mesh : meshes)
        if (mesh && mesh->material.type == kFloorKind)
            floors.push_back(mesh);
    // The flags belong to the outlines as they stand after clipping and are passed on to the plan
    // lines, since a loop cut by an earlier pool need not close any more.
    innerClosed = ClipPolylinesByOutlines(innerOutline, clipList);
    outerClosed = ClipPolylinesByOutlines(outerOutline, clipList);
    if (finishMaterial.CustomView)
        planFill = BuildPlanUnionGeom(floors);
    BuildWaterSurface(clipList);
    builder.BuildWaterSheets(water, splashPoints);
    Model* model = GetModel();
    // With no model to take the meshes over, they are freed here. The solids, outlines and water
    // built so far stay with the pool.
    if (!model) {
        for (ModelMesh* mesh : meshes)
            DeleteModelMesh(mesh);
        return;
    }
    if (!model->Root())
        model->ResetParts();
    model->Root()->AddMeshes(meshes);
    model->MarkChanged();
    if (finishMaterial.CustomView && finishMaterial.PlanLineStyle.type != 0 && !innerOutline.empty())
        finishLine = std::make_unique<WideLine>(finishMaterial.PlanLineStyle, innerOutline, innerClosed, kNone, 1.0f,
                                                false, false);
    if (copingMaterial.CustomView && copingMaterial.PlanLineStyle.type != 0 && CopingTypeInUse() != 0 &&
        !outerOutline.empty())
        copingLine = std::make_unique<WideLine>(copingMaterial.PlanLineStyle, outerOutline, outerClosed, kNone, 1.0f,
                                                false, false);
}

// Makes a flat sheet at waterElevation, cuts the earlier pools out of it, and, when a water effect
// is in use, lays a WaterPool element over the same triangles.
void Pool::BuildWaterSurface(const std::vector<const OutlineBsp*>& clipList)
{
    ReleaseObjectEffects(nullptr, this);
    const std::vector<Vec3>& outline = m_outline.poly.points;
    if (outline.size() < 3)
        return;
    const Box3 box = m_outline.poly.GetBounds();
    const Vec3 centre = Box3Center(box);
    // Texture coordinates are measured from the middle of the pool, with 36 units to one repeat: a
    // point 72 units from the centre along x gets u = 2.
    Mat4 mapping = kIdentityMatrix;
    Mat4Translate(mapping, -centre.x, -centre.y, -centre.z);
    Mat4RotateX(mapping, -kPi / 2.0f);
    Mat4Scale(mapping, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    std::vector<Vec3> contour = outline;
    // The outline's own heights are dropped, so the sheet is level even if the points are not.
    for (Vec3& p : contour)
        p.y = waterElevation;
    Mesh surface;
    surface.AddPolygon(&contour, 1, {0, 1, 0}, mapping);
    Mesh clipped;
    surface.ClipToOutlines(clipped, clipList.empty() ? nullptr : &clipList, -1);
    // Fewer than three indices means no triangle is left, as when earlier pools cover this one
    // completely.
    if (clipped.indices.size() < 3)
        return;
    const float white[4] = {1, 1, 1, 1};
    // The count tells whether Finish added anything, so that back() below is known to be the sheet
    // just made and not an older mesh.
    const size_t before = waterSurfaceMeshes.size();
    clipped.Finish(waterSurfaceMeshes, Material(white, nullptr, int32_t(kWaterKind), -1, false));
    if (waterSurfaceMeshes.size() == before || WaterEffectInUse() == 0)
        return;
    const ModelMesh* mesh = waterSurfaceMeshes.back();
    if (!mesh || !mesh->data || mesh->data->vertices.empty() || mesh->data->indices.size() < 3)
        return;
    std::vector<WaterPoolVertex> vertices;
    // Taken from the finished mesh, so the element has the same clipped shape and texture
    // coordinates as the sheet.
    for (const MeshVertex& v : mesh->data->vertices)
        vertices.push_back({v.position.x, waterElevation, v.position.z, v.u, v.v});
    std::vector<uint32_t> indices(mesh->data->indices.begin(), mesh->data->indices.end());
    // The box spans the whole outline, not just the part left after clipping, and is flattened to
    // the water level.
    Box3 waterBox = box;
    waterBox.minY = waterBox.maxY = waterElevation;
    auto element = std::make_unique<WaterPool>(vertices.data(), int(vertices.size()), indices.data(),
                                               int(indices.size()), waterBox, WaterEffectInUse(), WaterColor, true);
    // The plain pointer is taken before the move, which leaves element empty; the steam still
    // needs it.
    Water* added = element.get();
    water.Add(std::move(element));
    if (AddSteam)
        WaterPool::AddSteam(*added, *this);
}

// Runs on the earlier pool of an overlapping pair. Its wall and vanishing meshes are taken out of
// the model and put back in pieces, those inside the pool underneath wearing that pool's tile or
// finish.
void Pool::ApplyOverlapMaterials(const Pool& underneath)
{
    // Nothing is done when the other pool's top is higher than this one's, or when it has no
    // interior to split by.
    if (underneath.bounds.maxY > bounds.maxY || !underneath.interiorSolid)
        return;
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    Part& root = *model->Root();
    std::vector<ModelMesh*> taken;
    // All the meshes are detached before any is split, because splitting adds new wall meshes to
    // the same part and this loop would meet them again. The index stays put after a detach, as
    // the next mesh moves into that place.
    for (uint32_t kind : {kWallKind, kVanishingKind})
        for (int i = 0; i < root.meshes.Count();) {
            ModelMesh* mesh = root.meshes[i];
            if (mesh && mesh->material.type == kind)
                taken.push_back(root.meshes.Detach(i));
            else
                ++i;
        }
    // A null finish or tile tells the split to leave this pool's own material on that part.
    const ObjectMaterial* finish = UseOverlapFinish ? &underneath.finishMaterial.material3D : nullptr;
    const ObjectMaterial* tile = UseOverlapTile && underneath.AddTile ? &underneath.tileMaterial : nullptr;
    for (ModelMesh* mesh : taken) {
        // The split works from a copy, and the detached original belongs to nobody else, so it is
        // deleted straight after.
        SplitOverlapMesh(underneath, *underneath.interiorSolid, *mesh, tile, finish);
        DeleteModelMesh(mesh);
    }
    model->MarkChanged();
}

// Whatever lies outside the interior keeps its material. The inside is sliced by height into a
// part above the tile band, the band itself and the part below it.
void Pool::SplitOverlapMesh(const Pool& underneath, const OutlineBsp& interior, const ModelMesh& mesh,
                            const ObjectMaterial* tile, const ObjectMaterial* finish)
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    Mesh whole;
    whole.AppendModelMesh(mesh);
    const std::vector<const OutlineBsp*> trees{&interior};
    Mesh outside, inside;
    whole.ClipToOutlines(outside, &trees, 0);
    whole.ClipToOutlines(inside, &trees, 1);
    std::vector<ModelMesh*> made;
    outside.Finish(made, mesh.material);
    // With the top at 0, coping 4 high and tile 6 high, the band runs from -4 down to -10: higher
    // up the wall keeps its material, and lower down it takes the finish.
    const float bandTop = underneath.topElevation - underneath.CopingHeight;
    const float bandBottom = bandTop - underneath.TileSize;
    // Cuts a copy, so the same source can be sliced again. A limit of kNone in either direction
    // adds no plane and leaves that side open.
    auto slice = [&](const Mesh& source, float low, float high) {
        Mesh part;
        part.AppendMesh(source);
        std::vector<Plane> planes;
        if (low > -kNone)
            planes.push_back({{0, 1, 0}, -low});
        if (high < kNone)
            planes.push_back({{0, -1, 0}, high});
        part.ClipByPlanes(planes);
        return part;
    };
    Mesh above = slice(inside, bandTop, kNone);
    above.Finish(made, mesh.material);
    // Without a tile the finish starts at bandTop, so no strip is left out between the slices.
    float finishTop = bandTop;
    if (tile) {
        Mesh band = slice(inside, bandBottom, bandTop);
        // Works out to one repeat per tile size: a single tile 6 high gives s = 6, so 12 units
        // along the wall make u = 6 * 12 / 36 = 2. The lower limit of 0.1 keeps the division away
        // from zero.
        const float s = underneath.SingleTile ? 36.0f / std::max(underneath.TileSize, 0.1f)
                                              : 36.0f / std::max(tile->size > 0.0f ? tile->size : 36.0f, 0.1f);
        // Subtracting the smallest v starts the picture at the band's upper edge: for a 6 high
        // single tile v runs from 0 there to 1 at the bottom.
        float lowestV = kNone;
        for (const MeshVertex& v : band.Vertices())
            lowestV = std::min(lowestV, -s * v.position.y / 36.0f);
        for (MeshVertex& v : band.Vertices()) {
            // A wall facing mostly along x extends along z, and the other way round, so the
            // picture follows the wall's length.
            const float along = std::fabs(v.normal.x) > std::fabs(v.normal.z) ? v.position.z : v.position.x;
            v.u = s * along / 36.0f;
            v.v = -s * v.position.y / 36.0f - lowestV;
        }
        band.Finish(made, Material(*tile, int32_t(kTileKind), -1));
        finishTop = bandBottom;
    }
    Mesh below = slice(inside, -kNone, finishTop);
    below.Finish(made, finish ? Material(*finish, int32_t(kWallKind), -1) : mesh.material);
    // Pieces without triangles are common, since many walls miss one of the slices; they are
    // deleted and the rest go to the model's root part.
    for (ModelMesh* m : made)
        if (m && m->data && !m->data->indices.empty())
            model->Root()->meshes.Add(m);
        else
            DeleteModelMesh(m);
}
