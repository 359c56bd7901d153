#pragma once

// A mesh of a high-detail plant: a mesh item that also knows which of the four programs it
// needs (with or without wind, with or without dithering).
#include "render/shaders/MeshItem.h"

class HDPlantItem final : public MeshItem
{
public:
    void Reset() override
    {
        MeshItem::Reset();
        variant = 0;
    }
    void Fill(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh, float sortKey,
              const Mat4& world) override;
    // wind + 2 x dither: wind when the geometry has a wind stream, dither when the material
    // scalar is below 1 (the plant fades).
    static int32_t VariantOf(bool hasWindStream, float materialScalar);

    int32_t variant = 0;
};
