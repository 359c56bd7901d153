// A region painted onto the ground, into a ray render's fragment lists: where the region covers
// more than half of its texel, its colour stands for the ground there.
#define GI_WRITER
#include "utils.h"
#include "giinc.h"
#define TILE_GI_PIXEL
#include "tileregion.s"

void PS(VSOut i)
{
    float4 colour = SampleRepeating(regionTexture, i.uv.xy);
    colour.rgb = lerp(colour.rgb * gTint, float3(0, 0, 0), gDim);
    const float2 m = i.uv.zw;
    const float coverage = regionMask.SampleLevel(wrapSampler, saturate(m), 0).r;
    const bool inside = m.x >= 0 && m.x <= 1 && m.y >= 0 && m.y <= 1;
    if ((inside ? coverage : 0) * gRegionValue * colour.a < 0.5)
        return;
    // Just before the ground beneath, so the nearest-fragment walks take the region.
    GIAppend(uint2(i.pos.xy), i.pos.z - 1e-6, float4(colour.rgb, 1), i.normal);
}
