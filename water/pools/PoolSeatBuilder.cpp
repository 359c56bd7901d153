/*
 * Turns a seat or stairs outline into meshes, plan lines and, inside a pool, a solid for boolean
 * cuts. Both builders begin with a common start that stores the options in the record, finds the
 * host pool and its clip trees, or probes the ground when no pool holds the outline. A seat
 * becomes one body with one coping. A flight is built from the top step down, and the tree of a
 * finished step joins the clip list so that the wider steps below are cut around it. Plan lines
 * are clipped after the copings, by the pool trees alone.
 */
#include "water/pools/PoolSeatBuilder.h"

#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/PolylineEdit.h"
#include "document/GroundProbes.h"
#include "objects/ObjectListOwner.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/kernels/MeshBoolean.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/PolyOffset.h"
#include "water/pools/Pool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kPoolSeatTextureScale = 1.0f / 36.0f;

// Judges by the sign of the normal's y. A y of exactly 0, as a degenerate outline can give, counts
// as down; fewer than two points give false without a normal being computed.
bool PoolSeatTurnsDown(const std::vector<Vec3>& points)
{
    if (points.size() < 2)
        return false;
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n.y <= 0.0f;
}

void PoolSeatSetHeight(std::vector<Vec3>& points, float y)
{
    for (Vec3& p : points)
        p.y = y;
}

// A mesh that is still unwelded after its normals would feed wrong corners to everything
// downstream: it is logged and left out rather than ending the program.
void PoolSeatFinishMesh(Mesh& mesh, const Material& material, std::vector<ModelMesh*>& out)
{
    // Two indices or fewer make no triangle, so the output list may come back just as it went in.
    if (mesh.indices.size() <= 2)
        return;
    std::vector<ModelMesh*> made;
    mesh.Finish(made, material, false);
    if (mesh.weldMode && mesh.weldRequired && !mesh.welded) {
        Log("Attempt to use unwelded verts: a seat mesh was left out");
        for (ModelMesh* m : made)
            DeleteModelMesh(m);
        made.clear();
    }
    // Appended to what the list already holds. The caller takes over these meshes and has to pass
    // them on or delete them.
    out.insert(out.end(), made.begin(), made.end());
}

// The side band between the bottom and top outline as a temporary mesh, then the solid's top,
// bottom and that band.
void PoolSeatAddSolid(Mesh& solid, const std::vector<Vec3>& top, float bottomY, const Material& main)
{
    // The bottom is a copy of the top in the same point order, so point i of one lies straight
    // under point i of the other when the strip joins them. The reversal has to wait until the
    // strip is made; it then gives the bottom face the winding that fits its downward normal.
    std::vector<Vec3> bottom = top;
    PoolSeatSetHeight(bottom, bottomY);
    Mesh side;
    side.AddStripBetween(bottom, top, kPoolSeatTextureScale, true, true, false, bottomY, false);
    std::vector<ModelMesh*> sides;
    PoolSeatFinishMesh(side, main, sides);
    solid.AddPolygon(&top, 1, Vec3{0, 1, 0}, kIdentityMatrix);
    ReversePoints(bottom);
    solid.AddPolygon(&bottom, 1, Vec3{0, -1, 0}, kIdentityMatrix);
    // The side meshes belong to this function: their content is appended to the solid first, then
    // they are deleted.
    for (ModelMesh* m : sides) {
        solid.AppendModelMesh(*m);
        DeleteModelMesh(m);
    }
}

void PoolSeatBuildTree(Mesh& solidMesh, bool hasHost, std::unique_ptr<MeshBoolean>& solid)
{
    // The old solid is dropped in every case, so a seat moved out of its pool ends with a null
    // solid and not with the one from its former place.
    if (solid)
        solid->Clear();
    solid.reset();
    if (!hasHost || solidMesh.Vertices().empty())
        return;
    std::vector<ModelMesh*> temporary;
    // A default material will do, because these meshes feed the boolean tree and are deleted below
    // without reaching the model.
    PoolSeatFinishMesh(solidMesh, Material(), temporary);
    solid = std::make_unique<MeshBoolean>();
    solid->second.Clear();
    if (!temporary.empty())
        solid->second.AddMesh(temporary, MeshBoolean::kSecondOperandId);
    BuildCsgTree(solid->second, solid->secondTree);
    for (ModelMesh* m : temporary)
        DeleteModelMesh(m);
}

// Gives null for a handle that resolves to nothing, to another kind of object or to a pool marked
// removed. The kind test has to come before the cast, which checks nothing itself.
Pool* PoolSeatResolvePool(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(Pool::kClassId) && !o->HasState(Object::StateRemoved) ? static_cast<Pool*>(o) : nullptr;
}

// What the common start hands to a builder. The clip list borrows its trees: those added at the
// start belong to the pools, those the stairs add later belong to the stairs builder. The two
// ground heights stay 0 when there is a host.
struct PoolSeatStart
{
    std::vector<Vec3> searchPoints;
    Pool* host = nullptr;
    std::vector<const OutlineBsp*> clipList;
    float groundMax = 0.0f, groundMin = 0.0f;
};

PoolSeatStart PoolSeatCommonStart(PoolSeatMaterials& record, Shape& shape, bool usePoolMaterial, float nosingSize,
                                  bool addNosing, bool addTile, float tileSize, bool singleTile,
                                  std::vector<std::vector<Vec3>>& lines, std::vector<std::vector<Vec3>>& edgeLines)
{
    record.NosingSize = nosingSize;
    record.AddNosing = addNosing;
    record.AddTile = addTile;
    record.TileSize = tileSize;
    record.SingleTile = singleTile;
    // Later steps append to both lists, so without clearing them a rebuild would pile new lines on
    // the old ones.
    lines.clear();
    edgeLines.clear();
    PoolSeatStart s;
    Poly& poly = shape.poly;
    // The host search and the ground probes both work on these resampled points, not on the
    // outline's own corners.
    ResamplePolyline(poly.points, s.searchPoints, 12.0f, 500, poly.closed, poly.records.empty() ? nullptr : &poly.records,
                     poly.GetLength());
    s.host = FindHostPool(s.searchPoints);
    // Overlapping pools whose record has "before" set come first, the host's interior last. A
    // record whose pool no longer resolves or has no outer solid is passed over. The interior
    // needs no null test, since the host search skips pools without one.
    if (s.host) {
        for (const Pool::OverlapRecord& r : s.host->overlaps)
            if (r.before)
                if (Pool* other = PoolSeatResolvePool(r.handle); other && other->outerSolid)
                    s.clipList.push_back(other->outerSolid.get());
        s.clipList.push_back(s.host->interiorSolid.get());
        if (usePoolMaterial) {
            // Takes over the 3D material of the pool's finish but keeps the type and shader the
            // surface already had. This must happen before any mesh is built from the record.
            // Without a host the flag has no effect and the seat keeps its own finish.
            Material finish(s.host->finishMaterial.material3D, int32_t(record.materials.surface.type),
                            record.materials.surface.GetShader());
            record.materials.surface = finish;
        }
    } else {
        s.groundMax = -9999999.0f;
        s.groundMin = 9999999.0f;
        for (const Vec3& p : s.searchPoints) {
            const float h = GetGroundHeight(p);
            s.groundMax = std::max(s.groundMax, h);
            s.groundMin = std::min(s.groundMin, h);
        }
        // With no points to probe, the extreme start values would remain and pass for real
        // elevations, so both heights become 0.
        if (s.searchPoints.empty())
            s.groundMax = s.groundMin = 0.0f;
    }
    return s;
}

void PoolSeatCoping(const PoolSeatMaterials& record, std::vector<ModelMesh*>& meshes, float top, float bottom,
                    const std::vector<std::vector<Vec3>>& outlines, const std::vector<std::vector<uint8_t>>& flags,
                    const std::vector<std::vector<uint8_t>>& corners, const std::vector<const OutlineBsp*>& clipList,
                    std::vector<std::vector<Vec3>>& outer, std::vector<std::vector<Vec3>>& inner)
{
    // A copy, so that swapping the coping material for the surface one does not reach the caller's
    // record, which stairs use again for the next step.
    CopingMaterials materials = record.materials;
    if (!record.AddNosing)
        materials.coping = materials.surface;
    // The coping builder measures its walls from under the coping's lip: they end at the bottom.
    constexpr float kLip = 0.5f;
    // With top 40 and bottom 30 the wall height is 10 - 0.5 = 9.5, and the lip supplies the rest.
    // A body thinner than the lip gets 0, not a negative height. Without a nosing the stored size
    // is ignored and a fixed 2 is passed. The mesh outputs all go to one list.
    BuildCoping(materials, meshes, meshes, meshes, std::max(top - bottom - kLip, 0.0f), top, outlines, flags,
                record.AddNosing ? 1 : 3,
                record.AddNosing ? record.NosingSize : 2.0f, kLip, 0.0f, clipList, outer, inner, corners,
                !record.AddNosing, record.TileSize, meshes, record.AddTile, false, record.SingleTile, false);
}

} // namespace

Pool* FindHostPool(const std::vector<Vec3>& points, const std::vector<Pool*>& pools)
{
    Pool* best = nullptr;
    float bestTop = -9999999.0f, bestPerimeter = -9999999.0f;
    bool bestAll = false;
    for (Pool* pool : pools) {
        if (!pool || !pool->interiorSolid || pool->interiorSolid->Empty())
            continue;
        // A pool holding none of the points is no candidate, so an empty point list finds no host
        // at all.
        size_t count = 0;
        for (const Vec3& p : points)
            if (pool->interiorSolid->ContainsPoint(Vec2{p.x, p.z}))
                ++count;
        if (count == 0)
            continue;
        // Coverage is compared before height: a pool holding all points is not displaced by a
        // higher one holding some. Between equals, tops of 0 and 0.05 count as level, and a
        // perimeter of 90 then beats 120 even if its pool is the lower. The comparisons are
        // strict, so on a full tie the earlier pool stays.
        const bool all = count == points.size();
        const float top = pool->topElevation;
        bool take;
        if (all && !bestAll)
            take = true;
        else if (!all && bestAll)
            take = false;
        else if (std::fabs(top - bestTop) < 0.1f)
            take = pool->perimeter < bestPerimeter || !best;
        else
            take = top > bestTop;
        if (take) {
            best = pool;
            bestTop = top;
            bestPerimeter = pool->perimeter;
            bestAll = all;
        }
    }
    return best;
}

Pool* FindHostPool(const std::vector<Vec3>& points)
{
    std::vector<Pool*> pools;
    if (ObjectListOwner* owner = OpenDesignListOwner())
        for (Object* o : owner->Objects())
            if (o && o->IsKindOf(Pool::kClassId) && !o->HasState(Object::StateRemoved))
                pools.push_back(static_cast<Pool*>(o));
    // Order matters because full ties go to the first pool. A stable sort keeps the list order of
    // pools that compare equal, so the same design gives the same host.
    std::stable_sort(pools.begin(), pools.end(), ComparePoolOrder);
    return FindHostPool(points, pools);
}

void BuildSeatBody(PoolSeatMaterials& record, Shape& shape, Model& model, Mesh& solidMesh, float seatTop,
                   float seatBottom, std::vector<std::vector<Vec3>>& outlineLines, bool& outlineClosed,
                   std::vector<std::vector<Vec3>>& edgeLines, bool& edgeClosed,
                   const std::vector<const OutlineBsp*>& clipList)
{
    std::vector<Vec3> top = shape.poly.points;
    PoolSeatSetHeight(top, seatTop);
    if (PoolSeatTurnsDown(top))
        ReversePoints(top);
    if (top.size() >= 3)
        PoolSeatAddSolid(solidMesh, top, seatBottom, record.materials.surface);
    BuildSeatCoping(record, shape, model, seatTop, seatBottom, clipList, outlineLines, edgeLines);
    // Has to follow the coping step, which is what fills both line lists.
    outlineClosed = ClipPolylinesByOutlines(outlineLines, clipList);
    edgeClosed = ClipPolylinesByOutlines(edgeLines, clipList);
}

void BuildSeatCoping(PoolSeatMaterials& record, Shape& shape, Model& model, float seatTop, float seatBottom,
                     const std::vector<const OutlineBsp*>& clipList, std::vector<std::vector<Vec3>>& outlineLines,
                     std::vector<std::vector<Vec3>>& edgeLines)
{
    std::vector<std::vector<Vec3>> outlines;
    std::vector<std::vector<uint8_t>> flags, corners;
    for (size_t i = 0; i < shape.curves.size(); ++i) {
        // Works on a copy because the shape's curves must stay in their own coordinates. Handles
        // are transformed along with positions, before sampling, so the sampled bends keep their
        // form.
        Curve copy = *shape.curves[i];
        for (CurvePoint& p : copy.points)
            for (Vec3* v : {&p.position, &p.inHandle, &p.outHandle})
                Mat4TransformPoints(shape.transform, v, 1);
        std::vector<Vec3> c;
        std::vector<PolyVertexInfo> records;
        copy.Sample(c, false, &records);
        std::vector<uint8_t> k = GetCornerFlags(records);
        // One flag per sampled point is needed, so the list is cut or padded with 0 to match.
        k.resize(c.size(), 0);
        std::vector<uint8_t> f(c.size(), 1);
        PoolSeatSetHeight(c, seatTop);
        // The first curve is the outer outline and must face up; later curves are holes and must
        // face down. Reversal is due when "faces down" equals "wants up": true and true for an
        // outline lying upside down, false and false for a hole facing up.
        const bool wantUp = i == 0;
        if (PoolSeatTurnsDown(c) == wantUp) {
            ReversePoints(c);
            std::reverse(f.begin(), f.end());
            std::reverse(k.begin(), k.end());
            // An edge flag belongs to the edge that leaves its point. Reversing the points turns
            // flags a b c d into d c b a, and the rotation by one gives c b a d, the edges in
            // their new order. The size test keeps begin() + 1 valid for an empty curve.
            if (c.size() > 1) {
                std::rotate(f.begin(), f.begin() + 1, f.end());
                std::rotate(k.begin(), k.begin() + 1, k.end());
            }
        }
        // Stored as a copy, since the next line moves the points away.
        outlineLines.push_back(c);
        outlines.push_back(std::move(c));
        flags.push_back(std::move(f));
        corners.push_back(std::move(k));
    }
    if (outlines.empty())
        return;
    if (!model.Root())
        model.ResetParts();
    std::vector<ModelMesh*> meshes;
    std::vector<std::vector<Vec3>> outer;
    PoolSeatCoping(record, meshes, seatTop, seatBottom, outlines, flags, corners, clipList, outer, edgeLines);
    for (ModelMesh* m : meshes)
        model.Root()->meshes.Add(m);
}

std::unique_ptr<OutlineBsp> BuildStairStep(PoolSeatMaterials& record, Part& part, Mesh& solidMesh, float offset,
                                           float stepTop, float stepBottom, float floor, float start,
                                           const std::vector<Vec3>& outline, const std::vector<uint8_t>& corners,
                                           std::vector<std::vector<Vec3>>& stepLines,
                                           std::vector<std::vector<Vec3>>& edgeLines,
                                           const std::vector<const OutlineBsp*>& clipList)
{
    // The step outline, grown by the runs of the steps above.
    std::vector<Vec3> step = outline;
    std::vector<uint8_t> kc = corners;
    // The first step has offset 0 and keeps the outline and flags as given. For the others the
    // offset replaces points and corner flags together, so the two lists stay matched.
    if (std::fabs(offset) >= 1e-5f) {
        PolyOffset grow(32.0);
        grow.Compute(outline, offset, true);
        std::vector<Vec3> source;
        std::vector<int> removed, inserted;
        grow.GetResultWithMap(source, step, kc, removed, inserted);
    }
    PoolSeatSetHeight(step, stepTop);
    stepLines.push_back(step);
    if (PoolSeatTurnsDown(step)) {
        ReversePoints(step);
        std::reverse(kc.begin(), kc.end());
    }
    // An offset that swallowed the outline leaves nothing to stand on or to cut by.
    if (step.size() < 3)
        return nullptr;
    PoolSeatAddSolid(solidMesh, step, stepBottom, record.materials.surface);
    BuildStepCoping(record, part, step, kc, stepTop, stepBottom, clipList, stepLines, edgeLines);
    auto tree = std::make_unique<OutlineBsp>();
    tree->SetTolerance(0.001f);
    std::vector<Vec2> plan = ToPlanPoints(step);
    // The tree spans the whole flight and not just this step's height: with floor -36 and start -7
    // it runs from -37 to -6. Lower steps lie beneath this one, so a tree of the step's own height
    // would miss them.
    tree->Build(plan, floor - 1.0f, start + 1.0f, true, 0.05f);
    return tree;
}

void BuildStepCoping(PoolSeatMaterials& record, Part& part, const std::vector<Vec3>& step,
                     const std::vector<uint8_t>& corners, float stepTop, float stepBottom,
                     const std::vector<const OutlineBsp*>& clipList, std::vector<std::vector<Vec3>>& stepLines,
                     std::vector<std::vector<Vec3>>& edgeLines)
{
    if (step.empty())
        return;
    std::vector<ModelMesh*> meshes;
    std::vector<std::vector<Vec3>> outer, inner;
    PoolSeatCoping(record, meshes, stepTop, stepBottom, {step}, {std::vector<uint8_t>(step.size(), 1)}, {corners},
                   clipList, outer, inner);
    stepLines.insert(stepLines.end(), outer.begin(), outer.end());
    edgeLines.insert(edgeLines.end(), inner.begin(), inner.end());
    for (ModelMesh* m : meshes)
        part.meshes.Add(m);
}

float BuildPoolSeat(PoolSeatMaterials& record, Shape& shape, Model& model, bool usePoolMaterial, float nosingSize,
                    bool addNosing, bool addTile, float tileSize, float depth, Pool*& hostPool,
                    std::vector<std::vector<Vec3>>& outlineLines, bool& outlineClosed,
                    std::vector<std::vector<Vec3>>& edgeLines, bool& edgeClosed, std::unique_ptr<MeshBoolean>& solid,
                    bool singleTile)
{
    PoolSeatStart s = PoolSeatCommonStart(record, shape, usePoolMaterial, nosingSize, addNosing, addTile, tileSize,
                                          singleTile, outlineLines, edgeLines);
    float seatTop, seatBottom;
    if (s.host) {
        // With the host's top at 0, a depth of 18 and floorLessOne at -61, the seat runs from -18
        // down to -61. At a depth of 70 the bottom follows to -71, so the body stays at least 1
        // thick.
        seatTop = s.host->topElevation - depth;
        seatBottom = std::min(seatTop - 1.0f, s.host->floorLessOne);
    } else {
        // On the ground a sunken seat still has to show: with ground from 4 to 10 and a depth of
        // 18, the top of -8 is raised to 5, 1 above the lowest ground. A negative depth raises the
        // seat and needs no such limit.
        seatTop = s.groundMax - depth;
        if (depth >= 0.0f)
            seatTop = std::max(seatTop, s.groundMin + 1.0f);
        seatBottom = s.groundMin;
    }
    if (seatBottom > seatTop)
        std::swap(seatTop, seatBottom);
    if (!model.Root())
        model.ResetParts();
    Part* root = model.Root();
    Mesh solidMesh;
    BuildSeatBody(record, shape, model, solidMesh, seatTop, seatBottom, outlineLines, outlineClosed, edgeLines,
                  edgeClosed, s.clipList);

    float result;
    // Off a pool, and unless raised by 1 or more, the root part is moved up by 1 and the returned
    // reference includes that lift: seat top 7 gives 8. Matrices are updated only if the transform
    // really changes.
    if (!s.host && depth > -1.0f) {
        Mat4 lifted = kIdentityMatrix;
        Mat4Translate(lifted, 0.0f, 1.0f, 0.0f);
        if (!Mat4NearlyEqual(root->local, lifted, 1e-5f)) {
            root->local = lifted;
            model.UpdateMatrices();
        }
        result = seatTop + 1.0f;
    } else {
        result = s.host ? s.host->topElevation : s.groundMax;
    }
    PoolSeatBuildTree(solidMesh, s.host != nullptr, solid);
    hostPool = s.host;
    return result;
}

float BuildPoolStairs(PoolSeatMaterials& record, Shape& shape, Model& model, bool usePoolMaterial, float nosingSize,
                      bool addNosing, bool addTile, float tileSize, float rise, float run, int numSteps, float depth,
                      Pool*& hostPool, std::vector<std::vector<Vec3>>& stepLines, bool& stepLinesClosed,
                      std::vector<std::vector<Vec3>>& edgeLines, bool& edgeClosed,
                      std::unique_ptr<MeshBoolean>& solid, bool singleTile)
{
    PoolSeatStart s = PoolSeatCommonStart(record, shape, usePoolMaterial, nosingSize, addNosing, addTile, tileSize,
                                          singleTile, stepLines, edgeLines);
    // Copied before the loop adds step trees to the clip list; the plan lines at the end must be
    // cut by the pools alone.
    const std::vector<const OutlineBsp*> poolTrees = s.clipList;
    std::vector<Vec3> p = shape.poly.points;
    std::vector<uint8_t> k = GetCornerFlags(shape.poly.records);
    k.resize(p.size(), 0);
    if (PoolSeatTurnsDown(p)) {
        ReversePoints(p);
        std::reverse(k.begin(), k.end());
    }
    float top, start, floor;
    if (s.host) {
        top = s.host->topElevation;
        start = top - depth;
        // The host gives its deepest floor less one; the flight ends 1 below the floor itself.
        floor = s.host->floorLessOne + 1.0f;
    } else {
        top = s.groundMax;
        floor = s.groundMin;
        // Off a pool the first step stands at least 1 above the highest ground. With that ground
        // at 10, a depth of 0 starts at 11 and a depth of -20 at 30.
        start = std::max(top + 1.0f, top - depth);
    }
    // A depth below the pool floor would put the start under the floor. Swapping keeps start as
    // the upper end, which the loop and the step trees rely on.
    if (floor > start)
        std::swap(floor, start);
    PoolSeatSetHeight(p, top);
    // A count past the row's range (or a rise of 0 that never reaches the floor) must not keep
    // the loop going for hours.
    numSteps = std::clamp(numSteps, 0, kPoolStairsMaxSteps);
    if (!std::isfinite(rise))
        rise = 0.0f;
    if (!std::isfinite(run))
        run = 0.0f;
    if (!model.Root())
        model.ResetParts();
    Part* root = model.Root();

    Mesh solidMesh;
    // Owns the step trees while the clip list holds plain pointers to them, so it has to live
    // until the last step is built. Growing the vector moves the owners, not the trees.
    std::vector<std::unique_ptr<OutlineBsp>> stepTrees;
    float stepTop = start, offset = 0.0f;
    // Stops at the count or once a step top would lie less than 0.5 above the floor. From -7 with
    // floor -36 and rise 7, the tops are -7, -14, -21, -28 and -35; the next, -42, ends the flight
    // after five steps.
    for (int i = 0; i < numSteps && !(floor > stepTop - 0.5f) && p.size() >= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Step%d", i);
        Part* part = new Part(std::wstring(name, name + std::char_traits<char>::length(name)), &model);
        root->AddChild(part);
        float stepBottom = stepTop - rise;
        // The last step by count reaches below the floor so that no gap stays under it: with top
        // -21, rise 7 and floor -36 its bottom is min(-28, -36) - 1 = -37. The floor is lowered
        // before the call because the step's tree is measured from it.
        if (i == numSteps - 1) {
            stepBottom = std::min(stepTop - rise, floor) - 1.0f;
            floor = stepBottom;
        }
        if (std::unique_ptr<OutlineBsp> tree = BuildStairStep(record, *part, solidMesh, offset, stepTop, stepBottom,
                                                              floor, start, p, k, stepLines, edgeLines, s.clipList)) {
            // Added only after the step itself is built, so a step is cut by those above it and
            // not by its own tree. A step that came back null cuts nothing.
            s.clipList.push_back(tree.get());
            stepTrees.push_back(std::move(tree));
        }
        stepTop -= rise;
        offset += run;
    }
    stepLinesClosed = !stepLines.empty() && ClipPolylinesByOutlines(stepLines, poolTrees);
    edgeClosed = !edgeLines.empty() && ClipPolylinesByOutlines(edgeLines, poolTrees);
    PoolSeatBuildTree(solidMesh, s.host != nullptr, solid);
    root->CollapseChildren();
    root->MergeMeshesByMaterial();
    hostPool = s.host;
    return top;
}
