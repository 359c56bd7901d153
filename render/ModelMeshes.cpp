/*
 * Updates the model's matrices before its parts are listed, because each part's meshes are then
 * appended under the world matrix it holds.
 */
#include "render/ModelMeshes.h"

#include "render/Model.h"
#include "render/Part.h"

#include <vector>

void ModelMeshes::AddModel(Model& source, bool cpuOnly)
{
    model.Reset(&source);
    source.UpdateMatrices();
    if (!source.Root())
        return;
    std::vector<PartPlacement> parts;
    source.Root()->FindByPrefix(L"", parts, kIdentityMatrix, true);
    for (const PartPlacement& placement : parts)
        AppendTransformedMeshes(*this, placement.part->meshes, placement.part->world, cpuOnly);
}
