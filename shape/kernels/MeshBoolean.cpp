#include "shape/kernels/MeshBoolean.h"

#include "render/Material.h"
#include "shape/kernels/CsgTreeNode.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>

namespace {

int IndexOfId(const std::vector<int32_t>& ids, int32_t id)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

bool BoundsOverlap(const CsgPolygon& a, const CsgPolygon& b)
{
    return !(a.boundsMax.x < b.boundsMin.x || b.boundsMax.x < a.boundsMin.x ||
             a.boundsMax.y < b.boundsMin.y || b.boundsMax.y < a.boundsMin.y ||
             a.boundsMax.z < b.boundsMin.z || b.boundsMax.z < a.boundsMin.z);
}

} // namespace

void MeshBoolean::LoadFirst(const std::vector<ModelMesh*>& meshes)
{
    first.Clear();
    first.AddMesh(meshes, kFirstOperandId);
    BuildCsgTree(first, firstTree);
}

void MeshBoolean::LoadSecond(const std::vector<ModelMesh*>& meshes)
{
    second.Clear();
    second.AddMesh(meshes, kSecondOperandId);
    BuildCsgTree(second, secondTree);
}

void MeshBoolean::Combine(const std::vector<ModelMesh*>& firstMeshes,
                          const std::vector<ModelMesh*>& secondMeshes, SolidBooleanOp op,
                          std::vector<ModelMesh*>& out)
{
    LoadFirst(firstMeshes);
    LoadSecond(secondMeshes);
    Run(out, op);
    Clear();
}

void MeshBoolean::SplitIntersecting(bool splitSecond)
{
    for (CsgPolygon* a = first.head; a; a = a->next) {
        for (CsgPolygon* b = second.head; b; b = b->next) {
            const int i = IndexOfId(a->splitBy, b->id);
            const int j = IndexOfId(b->splitBy, a->id);
            if (i >= 0 && j >= 0)
                continue;
            if (!BoundsOverlap(*a, *b))
                continue;
            const Vec3D ca[3] = {a->v[0].position, a->v[1].position, a->v[2].position};
            const Vec3D cb[3] = {b->v[0].position, b->v[1].position, b->v[2].position};
            if (!TriTriIntersect(ca, a->plane, cb, b->plane))
                continue;
            if (i < 0) {
                a->splitBy.push_back(b->id);
                SplitCsgPolygon(a, b->plane);
            }
            if (j < 0 && splitSecond) {
                b->splitBy.push_back(a->id);
                SplitCsgPolygon(b, a->plane);
            }
        }
    }
}

void MeshBoolean::MergeSecond(bool flip)
{
    for (const CsgPolygon* p = second.head; p; p = p->next) {
        if (!p->material)
            continue;
        CsgPolygon* copy = new CsgPolygon(*p);
        copy->next = nullptr;
        if (flip) {
            std::swap(copy->v[0], copy->v[2]);
            for (CsgVertex& v : copy->v)
                v.normal = -v.normal;
            copy->plane = {-copy->plane.a, -copy->plane.b, -copy->plane.c, -copy->plane.d};
        }
        copy->material = first.FindOrAddMaterial(*p->material);
        first.PushFront(copy);
    }
}

void MeshBoolean::Run(std::vector<ModelMesh*>& out, SolidBooleanOp op)
{
    SplitIntersecting(op != SolidBooleanOp::Clip);
    BoundBoxD bounds{9999999, 9999999, 9999999, -9999999, -9999999, -9999999};
    for (const CsgTree* tree : {&firstTree, &secondTree}) {
        if (!tree->root)
            continue;
        const CsgTreeNode& r = *tree->root;
        bounds = {std::min(bounds.minX, r.boundsMin.x), std::min(bounds.minY, r.boundsMin.y),
                  std::min(bounds.minZ, r.boundsMin.z), std::max(bounds.maxX, r.boundsMax.x),
                  std::max(bounds.maxY, r.boundsMax.y), std::max(bounds.maxZ, r.boundsMax.z)};
    }
    switch (op) {
    case SolidBooleanOp::Union:
        CsgPolygonList::RemoveByRayTest(first, secondTree, true, false, true, bounds);
        CsgPolygonList::RemoveByRayTest(second, firstTree, true, true, true, bounds);
        MergeSecond(false);
        break;
    case SolidBooleanOp::Subtract:
        CsgPolygonList::RemoveByRayTest(first, secondTree, true, true, false, bounds);
        CsgPolygonList::RemoveByRayTest(second, firstTree, false, true, true, bounds);
        MergeSecond(true);
        break;
    case SolidBooleanOp::Intersect:
        CsgPolygonList::RemoveByRayTest(first, secondTree, false, false, true, bounds);
        CsgPolygonList::RemoveByRayTest(second, firstTree, false, true, true, bounds);
        MergeSecond(false);
        break;
    case SolidBooleanOp::Clip:
        CsgPolygonList::RemoveByRayTest(first, secondTree, true, true, true, bounds);
        break;
    default:
        MergeSecond(false);
        break;
    }
    first.BuildMesh(out);
}

void MeshBoolean::Clear()
{
    DeleteCsgTree(firstTree);
    DeleteCsgTree(secondTree);
    first.Clear();
    second.Clear();
}
