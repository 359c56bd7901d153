/*
 * Lays triangles onto a surface. Each source triangle is cut by the three edge planes of every
 * surface triangle whose plan box it meets, and what is left is moved onto that triangle's plane
 * and added as a fan. A source triangle over several surface triangles yields one piece for each.
 */
#include "core/ClipPolygonByPlanes.h"
#include "core/GeomTests.h"
#include "core/Plane.h"
#include "render/Mesh.h"
#include "render/SurfaceTriangleList.h"

#include <algorithm>

void Mesh::AddDraped(const MeshVertex* vertices, const uint32_t* indices, int indexCount,
                     const SurfaceTriangleList& surface)
{
    if (!vertices || !indices || indexCount < 3 || surface.Empty())
        return;
    // A triangle cut by three planes keeps at most six corners; each plane at most doubles a
    // polygon, so 24 holds any case.
    constexpr int kMax = 24;
    MeshVertex bufferA[kMax];
    MeshVertex bufferB[kMax];
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const MeshVertex& a = vertices[indices[t]];
        const MeshVertex& b = vertices[indices[t + 1]];
        const MeshVertex& c = vertices[indices[t + 2]];
        const float minX = std::min({a.position.x, b.position.x, c.position.x});
        const float maxX = std::max({a.position.x, b.position.x, c.position.x});
        const float minZ = std::min({a.position.z, b.position.z, c.position.z});
        const float maxZ = std::max({a.position.z, b.position.z, c.position.z});
        for (const SurfaceTriangle* host : surface) {
            if (!host)
                continue;
            // The tests read this as min x, min z, max x, max z; boxes that merely touch go on to
            // the clip.
            const float* bounds = host->planBounds;
            if (bounds[0] > maxX || bounds[2] < minX || bounds[1] > maxZ || bounds[3] < minZ)
                continue;
            // The passes below overwrite both buffers, so the corners are copied afresh for each
            // host.
            bufferA[0] = a;
            bufferA[1] = b;
            bufferA[2] = c;
            int count = 3;
            MeshVertex* from = bufferA;
            MeshVertex* to = bufferB;
            for (int p = 0; p < 3 && count >= 3; ++p) {
                count = ClipVertexPolygonToPlane(from, count, to, host->edgePlanes[p]);
                std::swap(from, to);
            }
            if (count < 3)
                continue;
            const Plane& face = host->facePlane;
            for (int i = 0; i < count; ++i) {
                MeshVertex& v = from[i];
                // Solves the plane equation for y, so the face must not be upright (normal.y is
                // the divisor). With normal (0, 1, 0) and d = -5, y becomes 5.
                v.position.y = -(face.normal.x * v.position.x + face.normal.z * v.position.z +
                                 face.d) / face.normal.y;
                InterpolateNormal(v.normal, &host->vertices[0].position,
                                  &host->vertices[1].position, &host->vertices[2].position,
                                  v.position);
            }
            AddFan(from, count);
        }
    }
}
