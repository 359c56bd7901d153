#pragma once

// Prefilters an environment cube for rough reflections: mip k of the destination holds the
// source filtered for roughness k / (mip count - 1), by a compute program, face by face.
#include "render/shaders/SlotShader.h"

#include <cstdint>

struct CalcSpecularParms
{
    float roughness;
    float unused[3];
};
static_assert(sizeof(CalcSpecularParms) == 16);

class CalcSpecularShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void Draw() override {}
    void Load() override;

    // dest: six array items of mipCount levels (subresource = face x mipCount + mip);
    // mipViews: its unordered-access view of each level. Without compute programs every level
    // is a plain copy of the source's.
    void Prefilter(gpu::Texture2D* dest, gpu::TextureView* const* mipViews, gpu::Texture2D* source,
                   gpu::TextureView* sourceView, uint32_t edge, uint32_t mipCount);
    // Thread groups along each side of a face of this edge length (32 x 32 texels a group).
    static uint32_t GroupsFor(uint32_t edge) { return edge / 32 > 1 ? edge / 32 : 1; }

    CalcSpecularParms parms = {};
    // Dispatches of the last Prefilter (tests).
    uint32_t dispatches = 0;
};
