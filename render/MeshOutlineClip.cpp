#include "render/Mesh.h"

#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/SolidBsp.h"

#include <algorithm>

namespace {

// Whether the part of the plan beyond the outline's bounds survives this outline's cut.
bool OutsideSurvives(const OutlineBsp& outline, int mode)
{
    return mode == 0 || (mode != 1 && outline.KeepOutside());
}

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

    for (const std::vector<MeshVertex>& polygon : working)
        for (size_t j = 2; j < polygon.size(); ++j)
            target.AddTriangle(polygon[0], polygon[j - 1], polygon[j]);
}

void Mesh::FinishWith(std::vector<ModelMesh*>& target, const Material& material,
                      const std::vector<const OutlineBsp*>& outlines)
{
    if (outlines.empty()) {
        Finish(target, material, true, false);
        return;
    }
    Mesh clipped(true);
    clipped.weldRequired = weldRequired;
    ClipToOutlines(clipped, &outlines, -1);
    clipped.Finish(target, material, true, false);
    welded = false;
    weldVertices.clear();
    plainVertices.clear();
    indices.clear();
}
