/*
 * Cuts a mesh by outlines, a solid and the underside of a surface before it is finished into
 * drawable meshes. ClipToOutlines turns the triangles into loose polygons, passes them through
 * each outline in turn and then the solid, and fans the survivors into the target. FinishWith goes
 * straight to Finish when there is nothing to cut by; otherwise it builds a temporary clipped
 * mesh, with the surface cut last, finishes that one and empties this mesh.
 */
#include "render/Mesh.h"

#include "core/ClipPolygonByPlanes.h"
#include "core/Plane.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/SolidBsp.h"
#include "shape/kernels/TriangleTree.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether the part of the plan beyond the outline's bounds survives this outline's cut.
bool OutsideSurvives(const OutlineBsp& outline, int mode)
{
    // Mode 0 keeps the outside whatever the outline says and mode 1 drops it; other values, such
    // as the -1 from FinishWith, leave the choice to the outline.
    return mode == 0 || (mode != 1 && outline.KeepOutside());
}

// The polygon must have a vertex, as the first one seeds the range. Polygons that only touch the
// bounds do not count as apart and go to the full split.
bool PlanBoundsApart(const std::vector<MeshVertex>& polygon, const Box3& bounds)
{
    float minX = polygon[0].position.x, maxX = minX;
    float minZ = polygon[0].position.z, maxZ = minZ;
    for (const MeshVertex& v : polygon) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
    }
    return maxX < bounds.minX || minX > bounds.maxX || maxZ < bounds.minZ || minZ > bounds.maxZ;
}

// Points this close to a cutting plane count as on it, so that a wall standing on the edge of
// a surface triangle is measured against that triangle and never kept twice.
constexpr float kSurfaceCutTolerance = 1e-3f;

void PolygonPlanBounds(const std::vector<MeshVertex>& polygon, float& minX, float& minZ, float& maxX, float& maxZ)
{
    minX = maxX = polygon[0].position.x;
    minZ = maxZ = polygon[0].position.z;
    for (const MeshVertex& v : polygon) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minZ = std::min(minZ, v.position.z);
        maxZ = std::max(maxZ, v.position.z);
    }
}

bool ClipToPlane(std::vector<MeshVertex>& polygon, const Plane& plane)
{
    return ClipVertexPolygon(polygon, &plane, 1);
}

// The parts of the polygons that lie above the surface where the surface is under them, and
// all of what lies beside it. Each surface triangle takes what stands over it (its three
// upright edge planes) and keeps of that only what is on or above its plane; the rest goes on
// to the next triangle.
void CutUnderSurface(std::vector<std::vector<MeshVertex>>& polygons, const TriangleTree& surface)
{
    std::vector<std::vector<MeshVertex>> kept, remaining, next;
    std::vector<uint32_t> near;
    for (std::vector<MeshVertex>& polygon : polygons) {
        if (polygon.size() < 3)
            continue;
        float minX, minZ, maxX, maxZ;
        PolygonPlanBounds(polygon, minX, minZ, maxX, maxZ);
        surface.Near(minX - kSurfaceCutTolerance, minZ - kSurfaceCutTolerance, maxX + kSurfaceCutTolerance,
                     maxZ + kSurfaceCutTolerance, near);
        remaining.clear();
        // The polygon is moved from here, so its bounds had to be taken first.
        remaining.push_back(std::move(polygon));
        for (uint32_t index : near) {
            const TriangleTree::Triangle& t = surface.At(index);
            const Vec3 corners[3] = {t.a, t.b, t.c};
            // Twice the signed plan area; the sign tells which way the corners run. Corners (0,
            // 0), (1, 0), (0, 1) in x, z give 1 * 1 - 0 * 0 = 1.
            const double turn = double(t.b.x - t.a.x) * double(t.c.z - t.a.z) -
                                double(t.b.z - t.a.z) * double(t.c.x - t.a.x);
            if (!(std::fabs(turn) > 1e-9))
                continue; // standing on edge in plan: nothing lies over it
            Plane up;
            PlaneFromPoints(up, t.a, t.b, t.c);
            // Turned to face upwards, so that the side kept is above the triangle whichever way it
            // winds.
            if (up.normal.y < 0) {
                up.normal = up.normal * -1.0f;
                up.d = -up.d;
            }
            // Adding to d lowers the plane. For a level triangle at y = 2 with normal (0, 1, 0), d
            // goes from -2 to -1.999, and points from y = 1.999 up are kept.
            up.d += kSurfaceCutTolerance;
            next.clear();
            for (std::vector<MeshVertex>& piece : remaining) {
                std::vector<MeshVertex> over = piece;
                bool inside = true;
                // Peels the piece edge by edge: the part outside this edge goes to next at full
                // height, and only the rest meets the following edge. The parts in next therefore
                // do not overlap, and after three edges over holds just what stands on the
                // triangle.
                for (int e = 0; e < 3 && inside; ++e) {
                    const Vec3& p = corners[e];
                    const Vec3& q = corners[(e + 1) % 3];
                    // The plan normal of the edge towards the triangle's inside.
                    Vec3 n = turn > 0 ? Vec3{-(q.z - p.z), 0, q.x - p.x} : Vec3{q.z - p.z, 0, -(q.x - p.x)};
                    Vec3Normalize(n);
                    // For an edge at x = 4 with the inside towards +x, n is (1, 0, 0) and d is
                    // -3.999. This triangle then takes everything from x = 3.999 on, a wall at x =
                    // 4 included, and out is the exact opposite.
                    const Plane in{n, -Dot(n, p) + kSurfaceCutTolerance};
                    const Plane out{n * -1.0f, -in.d};
                    std::vector<MeshVertex> beside = over;
                    if (ClipToPlane(beside, out))
                        next.push_back(std::move(beside));
                    inside = ClipToPlane(over, in);
                }
                // What stands over the triangle but below its plane goes into neither list and so
                // disappears.
                if (inside && ClipToPlane(over, up))
                    kept.push_back(std::move(over));
            }
            remaining.swap(next);
            if (remaining.empty())
                break;
        }
        // Pieces that no triangle claimed lie beside the surface and are kept whole.
        for (std::vector<MeshVertex>& piece : remaining)
            kept.push_back(std::move(piece));
    }
    polygons.swap(kept);
}

} // namespace

void Mesh::ClipToOutlines(Mesh& target, const std::vector<const OutlineBsp*>* outlines, int mode,
                          const SolidBsp* solid) const
{
    const bool haveOutlines = outlines && !outlines->empty();
    if (!haveOutlines && !solid) {
        target.AppendMesh(*this);
        return;
    }
    const std::vector<MeshVertex>& vertices = Vertices();
    if (vertices.empty())
        return;

    std::vector<std::vector<MeshVertex>> working;
    working.reserve(indices.size() / 3);
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        working.push_back({vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]});

    if (haveOutlines) {
        std::vector<std::vector<MeshVertex>> kept;
        for (const OutlineBsp* outline : *outlines) {
            if (!outline)
                continue;
            const bool outsideSurvives = OutsideSurvives(*outline, mode);
            // After the swap below, kept holds the previous round's input, so it is emptied before
            // each outline.
            kept.clear();
            for (std::vector<MeshVertex>& polygon : working) {
                if (polygon.size() < 3)
                    continue;
                if (PlanBoundsApart(polygon, outline->Bounds())) {
                    if (outsideSurvives)
                        kept.push_back(std::move(polygon));
                    continue;
                }
                outline->SplitTriangles(polygon, kept, nullptr, mode);
            }
            working.swap(kept);
        }
    }
    if (solid)
        solid->ClipPolygons(working);

    // A fan from corner 0: five corners give the triangles 0 1 2, 0 2 3 and 0 3 4. Polygons of
    // fewer than three corners add nothing.
    for (const std::vector<MeshVertex>& polygon : working)
        for (size_t j = 2; j < polygon.size(); ++j)
            target.AddTriangle(polygon[0], polygon[j - 1], polygon[j]);
}

void Mesh::FinishWith(std::vector<ModelMesh*>& target, const Material& material,
                      const std::vector<const OutlineBsp*>& outlines, const TriangleTree* surface)
{
    // A surface without triangles counts as none, so it does not force the clipping path.
    if (surface && surface->TriangleCount() == 0)
        surface = nullptr;
    if (outlines.empty() && !surface) {
        Finish(target, material, true, false);
        return;
    }
    // The temporary meshes use weld mode whatever this mesh uses; only the one that gets finished
    // takes over weldRequired.
    Mesh clipped(true);
    clipped.weldRequired = weldRequired;
    if (!surface) {
        ClipToOutlines(clipped, &outlines, -1);
    } else {
        Mesh cut(true);
        // Without outlines a null goes in, and ClipToOutlines then simply appends the whole mesh
        // to cut.
        ClipToOutlines(cut, outlines.empty() ? nullptr : &outlines, -1);
        std::vector<std::vector<MeshVertex>> polygons;
        const std::vector<MeshVertex>& vertices = cut.Vertices();
        polygons.reserve(cut.indices.size() / 3);
        for (size_t t = 0; t + 2 < cut.indices.size(); t += 3)
            polygons.push_back({vertices[cut.indices[t]], vertices[cut.indices[t + 1]], vertices[cut.indices[t + 2]]});
        CutUnderSurface(polygons, *surface);
        for (const std::vector<MeshVertex>& polygon : polygons)
            for (size_t j = 2; j < polygon.size(); ++j)
                clipped.AddTriangle(polygon[0], polygon[j - 1], polygon[j]);
    }
    clipped.Finish(target, material, true, false);
    welded = false;
    weldVertices.clear();
    plainVertices.clear();
    indices.clear();
}
