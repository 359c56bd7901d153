/*
 * Measures a built pool: the area, outline length and volume of its water, and the area of its
 * surfaces by material kind. Compute gathers the pool's meshes, cuts away what hosted seats and
 * stairs cover, trims walls at the floor and then takes every figure from the result. It depends
 * on the pool's outlines, overlap records and water meshes, so the pool must be built first. Draw
 * and AddMaterialListRows just read what Compute stored, and before it has run they produce
 * nothing.
 */
#include "water/pools/PoolCalcResults.h"

#include "core/Polyline.h"
#include "core/Tessellate.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/WideLine.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "objects/ObjectListOwner.h"
#include "shape/kernels/MeshBoolean.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolStairs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPoolCalcOverlaySlot = 115;

// Picks the meshes the volume rays can land on; floorTree, in contrast, is made from kFloorKind
// alone.
bool PoolCalcIsFloorKind(uint32_t kind) { return kind == 2 || kind == 6 || kind == 7 || kind == 8; }

// Adds up the positive rows of one kind: areas of 40, 0, -3 and 10 give 50. A kind that is not in
// the table gives 0.
double PoolCalcEntrySum(const MaterialAreaTable& table, uint32_t kind)
{
    double sum = 0;
    for (const MaterialAreaTable::Entry& e : table.entries)
        if (e.materialId == kind)
            for (const MaterialAreaTable::Row& r : e.rows)
                if (r.area > 0)
                    sum += r.area;
    return sum;
}

} // namespace

PoolCalcResults::PoolCalcResults(Pool* owner) : owner(owner)
{
    for (uint32_t kind : kQueryKinds)
        queries.entries.push_back({kind, 2, {}});
}

// The overlay meshes are plain pointers owned by this object; the tree and the line free
// themselves.
PoolCalcResults::~PoolCalcResults()
{
    for (ModelMesh* mesh : overlayMeshes)
        DeleteModelMesh(mesh);
}

// A plan of 1200 x 1200 would need 1,440,000 samples, so the step becomes sqrt(1.44) = 1.2, which
// makes 1000 samples a side. Negative sizes count as zero and give a step of 1.
float PoolCalcResults::VolumeStep(float w, float d)
{
    const double samples = std::ceil(double(std::max(w, 0.0f))) * std::ceil(double(std::max(d, 0.0f)));
    if (samples <= kMaxVolumeSamples)
        return 1.0f;
    return float(std::sqrt(double(w) * double(d) / kMaxVolumeSamples));
}

// The meshes list mixes pointers borrowed from models with meshes made here. Those made here are
// also entered in cut, which is what gets freed at the end; anything added to the list must keep
// to that split.
void PoolCalcResults::Compute()
{
    Pool& pool = *owner;
    Model* model = pool.GetModel();
    std::vector<ModelMesh*> meshes;
    if (model && model->Root())
        model->Root()->CollectMeshes(meshes, true, 0);

    // 1. The floor the plan fill shows, indexed for the finish meshes.
    floorTree = std::make_unique<TriangleTree>();
    for (const ModelMesh* mesh : meshes)
        if (mesh && mesh->data && mesh->material.type == Pool::kFloorKind)
            floorTree->Add(mesh->data->vertices, mesh->data->indices);
    // A null tree stands for a pool with no floor meshes, and step 4 is then skipped.
    if (floorTree->TriangleCount() == 0)
        floorTree.reset();
    else
        floorTree->Build();

    // 3. Seats and stairs in this pool: the pool's surfaces their bodies cover do not count,
    // theirs do. A seat hosted by another pool is that pool's.
    std::vector<ModelMesh*> cut;
    if (ObjectListOwner* design = OpenDesignListOwner())
        for (Object* o : design->Objects()) {
            if (!o || o->HasState(Object::StateRemoved) || (o->AdvFlags & 0x1u) == 0 ||
                !(o->IsKindOf(PoolSeat::kClassId) || o->IsKindOf(PoolStairs::kClassId)))
                continue;
            auto* seat = static_cast<PoolSeatBase*>(o);
            if (seat->ResolveHost() != &pool)
                continue;
            if (seat->solid && seat->solid->secondTree.root) {
                std::vector<ModelMesh*> out;
                // Each seat cuts the result of the one before, so the bodies are removed one after
                // another.
                seat->solid->LoadFirst(meshes);
                seat->solid->Run(out, SolidBooleanOp::Clip);
                // The seat keeps only its own solid.
                seat->solid->first.Clear();
                DeleteCsgTree(seat->solid->firstTree);
                // The meshes from the previous cut were the input of this run, so they are freed
                // once it is done. The new ones then replace both lists.
                for (ModelMesh* m : cut)
                    DeleteModelMesh(m);
                cut = out;
                meshes = out;
            }
            // Added after the cut, so that a seat's own body does not remove its own surfaces. The
            // body of a later seat can still cut them.
            if (Model* own = seat->GetModel(); own && own->Root())
                own->Root()->CollectMeshes(meshes, false, 0);
        }

    // 4. Tile and finish surfaces count only down to the floor: what a seat or step reaches
    // below it, or a wall below a shallower floor, lies in the ground.
    if (floorTree) {
        std::vector<ModelMesh*> kept, rebuilt;
        for (ModelMesh* mesh : meshes) {
            const uint32_t kind = mesh ? mesh->material.type : 0;
            // Other kinds, and entries without data, pass through untouched.
            if (!mesh || !mesh->data || !(kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 8)) {
                kept.push_back(mesh);
                continue;
            }
            Mesh editable;
            editable.AppendModelMesh(*mesh);
            editable.FinishWith(rebuilt, mesh->material, {}, floorTree.get());
        }
        // The trimmed meshes replace their sources in the list and join cut to be freed later. The
        // sources are not deleted here: they belong to a model or are already in cut.
        kept.insert(kept.end(), rebuilt.begin(), rebuilt.end());
        cut.insert(cut.end(), rebuilt.begin(), rebuilt.end());
        meshes = kept;
    }

    // 5. Water area, and its highlight.
    waterArea = 0;
    const Material highlight(kOverlayColour, nullptr, int32_t(Pool::kWaterKind), kPoolCalcOverlaySlot, false);
    for (const ModelMesh* mesh : pool.waterSurfaceMeshes) {
        if (!mesh || !mesh->data)
            continue;
        // A table of its own keeps the water out of the surface areas gathered in queries.
        MaterialAreaTable water;
        water.entries.push_back({Pool::kWaterKind, 2, {}});
        AddMaterialAreas(highlight, mesh->data->vertices.data(), mesh->data->indices.data(),
                         int(mesh->data->indices.size()), water, nullptr);
        waterArea += float(PoolCalcEntrySum(water, Pool::kWaterKind));
        // The highlight is a copy with its own material, so the pool's water mesh is not changed.
        Mesh copy;
        copy.AppendModelMesh(*mesh);
        copy.Finish(overlayMeshes, highlight);
    }

    // 6. Perimeter: this pool's water outline less the pools built before it.
    std::vector<std::vector<Vec3>> own = pool.innerOutline, before;
    // Both sets of outlines are brought to the same height, so that the subtraction works in one
    // plane.
    for (auto& line : own)
        for (Vec3& p : line)
            p.y = pool.topElevation;
    for (const Pool::OverlapRecord& record : pool.overlaps) {
        // Later pools are passed over because they give way to this one and take nothing from its
        // water. A handle that no longer leads to a pool is skipped as well.
        Object* other = record.before ? Object::FromHandle(record.handle) : nullptr;
        if (!other || !other->IsKindOf(Pool::kClassId))
            continue;
        // The subtraction reverses them itself: under the positive rule their water is then cut out.
        for (std::vector<Vec3> line : static_cast<Pool*>(other)->innerOutline) {
            for (Vec3& p : line)
                p.y = pool.topElevation;
            before.push_back(std::move(line));
        }
    }
    perimeterPolylines.clear();
    // Fewer than three points enclose nothing. If no outline remains, the perimeter is 0 and there
    // is no line to draw.
    own.erase(std::remove_if(own.begin(), own.end(), [](const auto& l) { return l.size() < 3; }), own.end());
    if (!own.empty())
        OutlineSubtract(own, before, perimeterPolylines);
    waterPerimeter = 0;
    // The lines are measured as closed, so the stretch from the last point back to the first
    // counts.
    for (const auto& line : perimeterPolylines)
        waterPerimeter += PolylineLength(line.data(), int(line.size()), true);
    LineStyle style;
    style.type = 1;
    style.width = 0;
    style.color = kPerimeterColour;
    perimeterLine = perimeterPolylines.empty()
                        ? nullptr
                        : std::make_unique<WideLine>(style, perimeterPolylines, true, 9999999.0f, 0.0f, false, false);

    // 7. Volume, from the top elevation down to the floor.
    float lowest = 9999999.0f, highest = -9999999.0f;
    for (const Vec3& p : pool.DepthProfile().poly.points) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    waterVolume = 0;
    volumeRays = 0;
    if (lowest > highest) {
        waterVolume = 0;
    } else if (highest - lowest < 1.0f) {
        waterVolume = std::max(pool.topElevation - lowest, 0.0f) * waterArea;
    } else {
        // Built from the cut list with the seats and stairs in it, so a ray over a step stops at
        // the step and the water it displaces is not counted.
        TriangleTree floors;
        for (const ModelMesh* mesh : meshes)
            if (mesh && mesh->data && PoolCalcIsFloorKind(mesh->material.type))
                floors.Add(mesh->data->vertices, mesh->data->indices);
        floors.Build();
        Box3 box = pool.Outline().poly.GetBounds();
        box.minX -= 2, box.maxX += 2, box.minZ -= 2, box.maxZ += 2;
        // A huge pool samples a coarser grid, each hit standing for its square.
        const float step = VolumeStep(box.maxX - box.minX, box.maxZ - box.minZ);
        const double weight = double(step) * double(step);
        const float top = pool.topElevation + 12.0f, bottom = lowest - 1.0f - 12.0f;
        double volume = 0;
        // Rounded up so that the grid reaches the far edge: a box 100.5 wide at a step of 1 gets
        // 101 columns.
        const long long nx = (long long)std::ceil(double(box.maxX - box.minX) / step);
        const long long nz = (long long)std::ceil(double(box.maxZ - box.minZ) / step);
        for (long long i = 0; i < nx; ++i) {
            const float x = box.minX + float(i) * step;
            for (long long k = 0; k < nz; ++k) {
                const float z = box.minZ + float(k) * step;
                ++volumeRays;
                float h;
                // A ray that hits no floor is outside the pool and adds nothing. A hit adds a
                // column of water: a floor at -40 under water at -4, with a step of 1.2, gives 36
                // * 1.44 = 51.84. A surface above the water counts as zero depth.
                if (floors.HighestAt(x, z, bottom, top, h))
                    volume += double(std::max(pool.waterElevation - h, 0.0f)) * weight;
            }
        }
        waterVolume = float(volume);
    }

    // 8. Surface areas by material kind.
    for (const ModelMesh* mesh : meshes)
        if (mesh && mesh->data)
            AddMaterialAreas(mesh->material, mesh->data->vertices.data(), mesh->data->indices.data(),
                             int(mesh->data->indices.size()), queries, nullptr);
    ListObjectCustomMaterials(pool.accents, queries);
    // The kinds are grouped as in the material list: 1 is coping, 2 and 3 are tile, and 4, 6, 7
    // and 8 are finish.
    copingArea = float(PoolCalcEntrySum(queries, 1));
    tileArea = float(PoolCalcEntrySum(queries, 2) + PoolCalcEntrySum(queries, 3));
    finishArea = float(PoolCalcEntrySum(queries, 4) + PoolCalcEntrySum(queries, 6) + PoolCalcEntrySum(queries, 7) +
                       PoolCalcEntrySum(queries, 8));
    // Has to stay last, because the mesh list still points at these while the areas are added up.
    for (ModelMesh* m : cut)
        DeleteModelMesh(m);
}

// Draws in a context of purpose 1 and does nothing in others, or when there is no current context.
void PoolCalcResults::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->purpose != 1)
        return;
    if (waterArea > 0)
        for (const ModelMesh* mesh : overlayMeshes)
            if (mesh)
                mesh->Draw(owner, nullptr, nullptr, kIdentityMatrix, 9999998.0f);
    if (!(waterPerimeter > 0) || !perimeterLine)
        return;
    // Solid yellow (1, 1, 0.23529413, 1): the plan's wide-line pass in the plan, the alpha one
    // elsewhere, as the line's queue item says.
    perimeterLine->Draw(perimeterLine->style, context->eye.y - (owner->topElevation + 1.0f));
}

// Most kinds get a row for each texture, but the finish of kind 4 is pooled into a single row,
// less the areas of kinds 33 and 42, which are listed separately. A finish of 500 with 30 and 20
// in those kinds is listed as 450, and the result does not go below zero.
void PoolCalcResults::AddMaterialListRows() const
{
    double pooledFinish = PoolCalcEntrySum(queries, 4);
    for (const MaterialAreaTable::Entry& e : queries.entries)
        if (e.materialId == 33 || e.materialId == 42)
            for (const MaterialAreaTable::Row& r : e.rows)
                pooledFinish = std::max(0.0, pooledFinish - r.area);
    DesignHost& design = TheDesignHost();
    bool finishListed = false;
    for (const MaterialAreaTable::Entry& e : queries.entries)
        for (const MaterialAreaTable::Row& r : e.rows) {
            if (r.area == 0)
                continue;
            const std::wstring description = GetTextureDisplayName(r.textureName);
            int item = 0;
            double area = r.area;
            switch (e.materialId) {
            case 1: item = 8443; break;
            case 2:
            case 3: item = 8444; break;
            case 6:
            case 7:
            case 8: item = 8442; break;
            case 33:
            case 42: item = 9186; break;
            case 4:
                // The first kind 4 row with an area stands for the whole pooled finish and lends
                // it its texture name; the others are skipped. If nothing is left after the
                // deduction, no finish row is added for this kind.
                if (finishListed)
                    continue;
                finishListed = true;
                if (!(pooledFinish > 0))
                    continue;
                item = 8442;
                area = pooledFinish;
                break;
            default: continue;
            }
            design.AddMaterialListRow(6525, item, description, float(area), 9, 0);
        }
}
