#pragma once

// The constants of one item of the silhouette pass of the plan drop shadows (five vectors) and the item's
// texture, held by a counted reference.
#include "core/ResourceRef.h"
#include "render/shaders/ShaderParms.h"

class MeshPSDepthParms final : public ShaderParms
{
public:
    static constexpr int kVectors = 5;

    MeshPSDepthParms() { Reset(); }
    void Reset() override;

    float vectors[kVectors][4] = {};
    ResourceRef texture;
};
static_assert(sizeof(float[MeshPSDepthParms::kVectors][4]) == 80);
