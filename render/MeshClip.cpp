/*
 * Cuts an indexed mesh in place by a set of planes, rebuilding it triangle by triangle as fans in
 * a temporary mesh whose arrays are then swapped in.
 */
#include "core/ClipPolygonByPlanes.h"
#include "core/Plane.h"
#include "render/Mesh.h"

void Mesh::ClipByPlanes(const std::vector<Plane>& planes)
{
    // Without planes nothing is cut away.
    if (planes.empty() || Vertices().empty() || indices.empty())
        return;
    Mesh kept(weldMode);
    const std::vector<MeshVertex>& v = Vertices();
    std::vector<MeshVertex> polygon;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        polygon = {v[indices[t]], v[indices[t + 1]], v[indices[t + 2]]};
        if (ClipVertexPolygon(polygon, planes.data(), static_cast<int>(planes.size())))
            kept.AddFan(polygon.data(), static_cast<int>(polygon.size()));
    }
    // v refers to the list being replaced, so the swap waits until the last triangle is read.
    Vertices().swap(kept.Vertices());
    indices.swap(kept.indices);
    if (weldMode) {
        welded = kept.welded;
        weldRequired = kept.weldRequired;
    }
}
