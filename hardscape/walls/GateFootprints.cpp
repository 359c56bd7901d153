// The plan footprint of a gate model: the boxes of its meshes seen from above.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "hardscape/walls/HostedGate.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

namespace {

// A hidden part returns before its children are visited, so a whole hidden subtree adds nothing.
void AddPartFootprints(const Part& part, std::vector<Vec3>& corners)
{
    if (!part.IsVisible())
        return;
    for (const ModelMesh* mesh : part.meshes) {
        if (!mesh)
            continue;
        Box3 box = kEmptyBox3;
        mesh->AddToBounds(kIdentityMatrix, box, nullptr);
        if (Box3IsEmpty(box))
            continue;
        // The box is measured in the part's own space and its corners are moved to the world
        // afterwards. A turned gate therefore gives turned rectangles, not a wider axis-aligned
        // one. The four corners run round the rectangle in order.
        Vec3 quad[4] = {{box.minX, box.maxY, box.minZ}, {box.maxX, box.maxY, box.minZ},
                        {box.maxX, box.maxY, box.maxZ}, {box.minX, box.maxY, box.maxZ}};
        Mat4TransformPoints(part.world, quad, 4);
        corners.insert(corners.end(), quad, quad + 4);
    }
    for (const Part* child : part.children)
        if (child)
            AddPartFootprints(*child, corners);
}

} // namespace

void GateFootprints(const Part& root, std::vector<Vec3>& corners)
{
    corners.clear();
    AddPartFootprints(root, corners);
}
