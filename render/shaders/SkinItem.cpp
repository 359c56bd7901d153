#include "render/shaders/SkinItem.h"

#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/PartSkin.h"

#include <algorithm>
#include <cstring>

void SkinItem::Reset()
{
    MeshItem::Reset();
    shellCount = 0;
    shellFade = 0;
}

void SkinItem::Fill(int32_t slot, Object* owner_, Model* model_, Part* part_,
                    const ModelMesh* mesh_, float sortKey_, const Mat4& world)
{
    MeshItem::Fill(slot, owner_, model_, part_, mesh_, sortKey_, world);
    const PartSkin* skin = part_ ? part_->skin.get() : nullptr;
    // A part with more bones than the palette holds draws with its first ones: nothing is
    // written past the palette, and vertices of the others move with the identity.
    const size_t count = skin ? std::min(skin->matrices.size(), size_t(kMaxBones)) : 0;
    for (size_t k = 0; k < size_t(kMaxBones); ++k) {
        bones[k] = k < count ? skin->matrices[k] : kIdentityMatrix;
        Mat4Transpose(bones[k]);
    }
    shellCount = 0;
    shellFade = 0;
    instanceable = false;
}

void SkinItem::CopyFrom(const SkinItem& other)
{
    CopyMeshItem(other);
    std::memcpy(bones, other.bones, sizeof bones);
    shellCount = other.shellCount;
    shellFade = other.shellFade;
}
