#pragma once

// The constants of one item of the shading pass of the plan drop shadows (ten vectors) and the item's
// texture, held by a counted reference.
#include "core/ResourceRef.h"
#include "render/shaders/ShaderParms.h"

class MeshPSBlendParms final : public ShaderParms
{
public:
    static constexpr int kVectors = 10;

    MeshPSBlendParms() { Reset(); }
    void Reset() override;

    float vectors[kVectors][4] = {};
    ResourceRef texture;
};
static_assert(sizeof(float[MeshPSBlendParms::kVectors][4]) == 160);
