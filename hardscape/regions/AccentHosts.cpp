// Laying an accent's flat surface on its hosts.
#include "hardscape/regions/Accent.h"

#include "core/PickQuery.h"
#include "document/Scene.h"
#include "hardscape/regions/AccentLinks.h"
#include "hardscape/regions/AccentOutlineHost.h"
#include "objects/DesignHost.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/SurfaceTriangleList.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/Terrain.h"

#include <algorithm>

namespace {

Material AccentSurfaceMaterial(const ObjectMaterial& top)
{
    const float white[4] = {1, 1, 1, 1};
    Material m(white, nullptr, int32_t(Accent::kSurfaceType), MeshAccentShader, true);
    m.SetTexture(top, -1);
    return m;
}

Material AccentBorderMaterial(uint32_t colour)
{
    // The lowest byte becomes rgba[0] and the highest rgba[3], each scaled to 0..1: 0xFF000000
    // gives 0, 0, 0, 1.
    const float rgba[4] = {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                           float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 24) & 0xFF) / 255.0f};
    return Material(rgba, nullptr, int32_t(Accent::kBorderType), MeshAccentShader, true);
}

void GrowByMeshList(Box3& box, const std::vector<ModelMesh*>& meshes)
{
    for (const ModelMesh* mesh : meshes)
        if (mesh && mesh->data)
            for (const MeshVertex& v : mesh->data->vertices)
                Box3Extend(box, v.position);
}

// The part of a mesh the host carries, finished into the list. The source is left as it is, so
// every host of the accent gets its own share of it.
void FitToHost(const Mesh& source, SurfaceTriangleList* triangles, const OutlineBsp* outline,
               const Material& material, std::vector<ModelMesh*>& out)
{
    // Fewer than three indices make no triangle, so an empty border or surface adds nothing to the
    // list.
    if (source.indices.size() < 3 || source.Vertices().empty())
        return;
    Mesh fitted(true);
    // The outline wins when a host answers with both: the mesh is then clipped and not draped on
    // the triangles.
    if (outline) {
        const std::vector<const OutlineBsp*> trees{outline};
        source.ClipToOutlines(fitted, &trees, -1);
    } else if (triangles) {
        fitted.AddDraped(source.Vertices().data(), source.indices.data(), int(source.indices.size()), *triangles);
    }
    fitted.Finish(out, material);
}

} // namespace

// Takes one of two routes: a ground that is the sole host leaves the meshes in OwnMeshes,
// otherwise each host gets a link with its own fitted meshes. The border is split off before
// either, because it is finished with a material of its own.
void Accent::BuildHostMeshes(Mesh& surface)
{
    Box3 box = kEmptyBox3;
    Mesh border(true);
    if (AddBorder)
        SplitBorder(surface, border);
    // A terrain among several hosts does not count here and goes through the loop below like the
    // others.
    Object* only = Hosts.size() == 1 ? FromHandle(Hosts[0]) : nullptr;
    if (only && only->IsTerrain()) {
        std::vector<ModelMesh*> meshes;
        surface.Finish(meshes, AccentSurfaceMaterial(material.material3D));
        if (AddBorder && border.indices.size() >= 3)
            border.Finish(meshes, AccentBorderMaterial(BorderColor));
        // The old meshes go even when nothing new was built, so an emptied accent keeps no stale
        // surface.
        OwnMeshes.DeleteAll();
        if (!meshes.empty()) {
            static_cast<Terrain*>(only)->DrapeMeshes(meshes, false);
            // Measured after the draping, so the box takes the vertices as the draping left them.
            GrowByMeshList(box, meshes);
        }
        for (ModelMesh* mesh : meshes)
            OwnMeshes.Add(mesh);
        // The plan outline and the picks follow the ground.
        m_shape.Rebuild(1, 0.0f);
        Scene* scene = TheDesignHost().OpenDesign();
        for (Poly* poly : OutlinePolys) {
            if (!poly)
                continue;
            std::vector<Vec3> dropped = poly->points;
            for (Vec3& p : dropped) {
                PickQuery down;
                // A vertical ray from 7200 down to -7200 through the point; a point that hits
                // nothing gets height 0.
                PickQuery::Init(down, {p.x, 7200.0f, p.z}, {p.x, -7200.0f, p.z}, 0x10000);
                if (scene)
                    scene->PickRay(down);
                p.y = down.Hit ? down.HitPoint.y : 0.0f;
            }
            // Saved before Clear and put back with the new points, so the poly stays open or
            // closed as it was.
            const bool closed = poly->closed;
            poly->Clear();
            poly->points = std::move(dropped);
            poly->closed = closed;
        }
    } else {
        for (const ObjectHandle& handle : Hosts) {
            Object* host = FromHandle(handle);
            if (!host)
                continue;
            SurfaceTriangleList* triangles = nullptr;
            OutlineBsp* outline = nullptr;
            if (auto* outlined = dynamic_cast<AccentOutlineHost*>(host))
                outlined->GetAccentSurface(triangles, outline);
            else
                triangles = host->GetAccentSurface();
            // A host that offers neither triangles nor an outline gets no link.
            if (!triangles && !outline)
                continue;
            std::vector<ModelMesh*> meshes;
            FitToHost(surface, triangles, outline, AccentSurfaceMaterial(material.material3D), meshes);
            // Border meshes join the surface meshes in the same list, so one link carries both.
            if (AddBorder)
                FitToHost(border, triangles, outline, AccentBorderMaterial(BorderColor), meshes);
            if (meshes.empty())
                continue;
            GrowByMeshList(box, meshes);
            auto* link = new AccentLink{Handle()};
            for (ModelMesh* mesh : meshes)
                link->meshes.Add(mesh);
            // A refused link is still owned here, and deleting it frees the meshes it has just
            // taken over.
            if (!host->AddAccentLink(link))
                delete link;
        }
    }
    // The outline counts too, so there is a height range even when no mesh came out.
    const Box3 outline = m_shape.poly.GetBounds();
    if (!Box3IsEmpty(outline)) {
        Box3Extend(box, Box3Min(outline));
        Box3Extend(box, Box3Max(outline));
    }
    // Only the heights are replaced; x and z stay as the rebuild set them. A box from 0 to 6 gives
    // -2 to 8.
    if (!Box3IsEmpty(box)) {
        Bounds.minY = box.minY - 2.0f;
        Bounds.maxY = box.maxY + 2.0f;
    }
}
