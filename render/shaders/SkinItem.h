#pragma once

// One draw of a skinned mesh part: the mesh item with the part's bone palette, which the
// skinned programs read in place of an instance stream. Skinned items are never merged with
// other mesh items. The shell values are the fur's; plain skin and hair leave them 0.
#include "core/Mat4.h"
#include "render/shaders/MeshItem.h"

class SkinItem : public MeshItem
{
public:
    // Bones a skinned mesh part may have: the palette buffer and the programs hold no more.
    static constexpr int kMaxBones = 120;

    void Reset() override;
    void Fill(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh,
              float sortKey, const Mat4& world) override;
    // Everything of other, with references of its own, and no links.
    void CopyFrom(const SkinItem& other);

    // Each the transpose of the skeleton's current bone matrix, in the order of the part's
    // bone list; the identity past the part's bones.
    Mat4 bones[kMaxBones];
    int32_t shellCount = 0;
    float shellFade = 0;
};
static_assert(sizeof(Mat4) == 64, "the bone palette is uploaded as it stands");
