/*
 * Turns render meshes into a linked list of double precision triangles, filters that list against
 * another operand's tree, and turns what is left back into meshes. AddMesh fills the list, with
 * each triangle pointing at a pooled copy of its material; RemoveByRayTest deletes triangles by
 * casting one ray from each; BuildMesh reads the survivors grouped by that material pointer. The
 * pool must therefore outlive the triangles that point into it.
 */
#include "shape/kernels/CsgPolygonList.h"

#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "shape/kernels/CsgTree.h"

#include <algorithm>

namespace {

MeshVertex NarrowVertex(const CsgVertex& v)
{
    return {{float(v.position.x), float(v.position.y), float(v.position.z)},
            {float(v.normal.x), float(v.normal.y), float(v.normal.z)},
            float(v.u),
            float(v.v)};
}

} // namespace

CsgPolygonList::~CsgPolygonList()
{
    Clear();
}

int32_t CsgPolygonList::AddMesh(const std::vector<ModelMesh*>& meshes, int32_t firstId)
{
    int32_t id = firstId;
    for (const ModelMesh* mesh : meshes) {
        if (!mesh || !mesh->data)
            continue;
        const Material* material = FindOrAddMaterial(mesh->material);
        const std::vector<MeshVertex>& vertices = mesh->data->vertices;
        const std::vector<uint32_t>& indices = mesh->data->indices;
        // The id advances in the loop header, so a skipped triple still uses one up. One or two
        // leftover indices at the end are ignored.
        for (size_t i = 0; i + 2 < indices.size(); i += 3, ++id) {
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
                indices[i + 2] >= vertices.size())
                continue;
            CsgPolygon* p = new CsgPolygon(vertices[indices[i]], vertices[indices[i + 1]],
                                           vertices[indices[i + 2]], material, id);
            if (!p->material) {
                delete p;
                continue;
            }
            PushFront(p);
        }
    }
    return id;
}

// Equal materials share one pooled copy, which lets BuildMesh group by pointer. Each copy has its
// own allocation, so earlier pointers stay valid when the vector grows.
const Material* CsgPolygonList::FindOrAddMaterial(const Material& material)
{
    for (const std::unique_ptr<Material>& m : materials)
        if (m->Equals(material, 2))
            return m.get();
    materials.push_back(std::make_unique<Material>(material));
    return materials.back().get();
}

void CsgPolygonList::Clear()
{
    while (head) {
        CsgPolygon* next = head->next;
        delete head;
        head = next;
    }
    ClearMaterials();
}

void CsgPolygonList::ClearMaterials()
{
    materials.clear();
}

void CsgPolygonList::PushFront(CsgPolygon* polygon)
{
    polygon->next = head;
    head = polygon;
}

void CsgPolygonList::RemoveByRayTest(CsgPolygonList& list, CsgTree& otherTree, bool removeInside,
                                     bool removeSame, bool removeOpposite, const BoundBoxD& bounds)
{
    const Vec3D diagonal{bounds.maxX - bounds.minX, bounds.maxY - bounds.minY,
                         bounds.maxZ - bounds.minZ};
    // One unit more than the box diagonal, so a ray starting within the bounds ends outside them.
    const double length = LengthD(diagonal) + 1.0;
    // link addresses the pointer that leads to the current polygon, be it head or a next field, so
    // the first polygon is unlinked like the others.
    CsgPolygon** link = &list.head;
    while (CsgPolygon* p = *link) {
        const Vec3D normal{p->plane.a, p->plane.b, p->plane.c};
        const Vec3D centroid =
            (p->v[0].position + p->v[1].position + p->v[2].position) * (1.0 / 3.0);
        // Starting slightly behind the face puts a coincident face of the other operand just ahead
        // of the ray, where it is reported as contact.
        const Vec3D start = centroid - normal * 1e-4;
        const Vec3D end = start + normal * length;
        Vec3D direction = end - start;
        NormalizeD(direction);
        int coplanar = 0;
        const bool inside = CsgClassifyRay(otherTree, start, end, direction, coplanar) == 1;
        // The inside test decides only when there is no contact; a face lying on the other operand
        // goes by removeSame or removeOpposite alone.
        const bool remove = (coplanar == 0 && inside == removeInside) ||
                            (coplanar == 1 && removeSame) || (coplanar == -1 && removeOpposite);
        if (remove) {
            *link = p->next;
            delete p;
        } else {
            link = &p->next;
        }
    }
}

void CsgPolygonList::BuildMesh(std::vector<ModelMesh*>& out) const
{
    std::vector<const CsgPolygon*> polygons;
    for (const CsgPolygon* p = head; p; p = p->next)
        polygons.push_back(p);
    // The sort brings each material's triangles together and keeps their list order. std::less
    // gives pointers from separate allocations a defined order.
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](const CsgPolygon* a, const CsgPolygon* b) {
                         return std::less<const Material*>()(a->material, b->material);
                     });
    Mesh mesh(true);
    for (size_t i = 0; i < polygons.size();) {
        const Material* material = polygons[i]->material;
        size_t j = i;
        for (; j < polygons.size() && polygons[j]->material == material; ++j)
            if (material)
                mesh.AddTriangle(NarrowVertex(polygons[j]->v[0]), NarrowVertex(polygons[j]->v[1]),
                                 NarrowVertex(polygons[j]->v[2]));
        if (material)
            mesh.Finish(out, *material);
        i = j;
    }
}
