// The terrain tile vertex shared by the ground's programs. Every program computes the tile's
// world position with TileWorldPosition, in one fixed order of operations, so that passes drawn
// with an equal depth test over the ground meet its depth exactly.
#ifndef TILEINC_H
#define TILEINC_H

// The ground's samplers: the device's wrapping sampler and its anisotropic one.
SamplerState wrapSampler : register(s0);
SamplerState anisoSampler : register(s1);

struct TileVertex
{
    float2 plan : POSITION;
    float height : HEIGHT;
    uint4 packedNormal : TNORMAL;
};

float4 TileWorldPosition(TileVertex v, float3 origin)
{
    precise const float4 world = float4(v.plan.x + origin.x, v.height + origin.y, v.plan.y + origin.z, 1);
    return world;
}

// A picture that repeats over the ground. Its coordinates grow with the lot into the thousands
// (the detail five times faster), and the software rasteriser's filtering slows several-fold on
// such magnitudes. Under wrapping the fraction names the same texels; the gradients of the
// unbroken coordinates keep the level and footprint, and leave no seam where the fraction jumps.
float4 SampleRepeating(Texture2D t, float2 uv)
{
    return t.SampleGrad(wrapSampler, frac(uv), ddx(uv), ddy(uv));
}

// Magnitudes in the three bytes, signs by the code in the fourth (x, y, z for codes 0 to 7:
// +++, -++, -+-, ++-, +-+, --+, ---, +--).
float3 UnpackTileNormal(uint4 p)
{
    const uint code = p.w & 7;
    const float sx = (code == 1 || code == 2 || code == 5 || code == 6) ? -1 : 1;
    const float sy = code >= 4 ? -1 : 1;
    const float sz = (code == 2 || code == 3 || code == 6 || code == 7) ? -1 : 1;
    const float3 n = float3(p.x * sx, p.y * sy, p.z * sz) / 255.0;
    // Unknown normals (all zero) point up rather than nowhere.
    return dot(n, n) > 1e-10 ? normalize(n) : float3(0, 1, 0);
}

#endif
