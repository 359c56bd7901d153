#include "render/shaders/FurItem.h"

#include "render/Material.h"
#include "render/ModelMesh.h"

void FurItem::Fill(int32_t slot, Object* owner_, Model* model_, Part* part_, const ModelMesh* mesh_,
                   float sortKey_, const Mat4& world)
{
    SkinItem::Fill(slot, owner_, model_, part_, mesh_, sortKey_, world);
    // The shells' length and spacing come from these, whether or not the material transforms
    // its picture.
    static const Material kNoMaterial;
    const Material& m = mesh_ ? mesh_->material : kNoMaterial;
    MeshParms::Block& b = parameters.block;
    b.textureTransform[0] = m.UVMat0[0];
    b.textureTransform[1] = m.UVMat1[1];
    b.textureScalar = m.Clamp;
}
