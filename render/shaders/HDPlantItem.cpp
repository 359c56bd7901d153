/*
 * Fills a plant's mesh item and picks its program variant from the wind stream and the material
 * scalar.
 */
#include "render/shaders/HDPlantItem.h"

#include "render/Geom.h"
#include "render/ModelMesh.h"

int32_t HDPlantItem::VariantOf(bool hasWindStream, float materialScalar)
{
    // With a wind stream and a scalar of 0.5 this gives 1 + 2 = 3; at exactly 1.0 there is no
    // dithering.
    return (hasWindStream ? 1 : 0) + (materialScalar < 1.0f ? 2 : 0);
}

void HDPlantItem::Fill(int32_t slot, Object* owner_, Model* model_, Part* part_, const ModelMesh* mesh_,
                       float sortKey_, const Mat4& world)
{
    // The base fill comes first: geom and parameters are read below.
    MeshItem::Fill(slot, owner_, model_, part_, mesh_, sortKey_, world);
    const auto* meshGeom = dynamic_cast<const MeshRenderGeom*>(geom);
    variant = VariantOf(meshGeom && meshGeom->windBuffer, parameters.block.materialScalar);
    // Leaves seen from both sides light as their own fronts.
    if (mesh_ && !mesh_->material.Cull)
        record.info += 0x20;
}
