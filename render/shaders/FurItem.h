#pragma once

// A fur part's draw: a skinned item whose constant row of the texture transform always holds
// the material's own values, which the fur layers read to space their shells.
#include "render/shaders/SkinItem.h"

class FurItem final : public SkinItem
{
public:
    void Fill(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh,
              float sortKey, const Mat4& world) override;
};
