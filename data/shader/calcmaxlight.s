// The light of a preview rescaled so that its brightest pixel is 1: one group of 32 x 32
// threads walks the whole picture twice, first for the maximum luminance, then writing.
#include "utils.h"

Texture2D light : register(t0);
RWTexture2D<float4> result : register(u0);

groupshared float gMax[1024];

[numthreads(32, 32, 1)]
void CS(uint3 local : SV_GroupThreadID, uint index : SV_GroupIndex)
{
    uint width, height;
    light.GetDimensions(width, height);
    float brightest = 0;
    for (uint y = local.y; y < height; y += 32)
        for (uint x = local.x; x < width; x += 32) {
            const float l = Luminance(max(light.Load(int3(x, y, 0)).rgb, 0));
            brightest = isnan(l) ? brightest : max(brightest, l);
        }
    gMax[index] = brightest;
    GroupMemoryBarrierWithGroupSync();
    [unroll] for (uint step = 512; step > 0; step >>= 1) {
        if (index < step)
            gMax[index] = max(gMax[index], gMax[index + step]);
        GroupMemoryBarrierWithGroupSync();
    }
    const float scale = gMax[0] > 1e-6 ? 1 / gMax[0] : 0;
    for (uint y = local.y; y < height; y += 32)
        for (uint x = local.x; x < width; x += 32) {
            const float3 c = max(light.Load(int3(x, y, 0)).rgb, 0) * scale;
            result[uint2(x, y)] = float4(any(isnan(c)) ? float3(0, 0, 0) : c, 1);
        }
}
