// A region painted onto the ground of one tile: drawn over the base with an equal depth test
// (the shared tile position makes the depths match) and blended into the colour targets, or
// opaque where it opens its tile's chain.
#include "utils.h"
#include "meshinc.h"
#include "tileinc.h"

cbuffer RegionParms : register(b2)
{
    float2 gRegionOrigin; // tile origin x, z
    float gRegionHeight;  // tile origin y
    float gRegionValue;   // opacity
    float4 gFirstU;
    float4 gFirstV;
    float4 gSecondU;
    float4 gSecondV;
    float3 gTint;
    float gDim;
    float3 gSecondVector;
    float gRegionSpare;
};

Texture2D regionTexture : register(t3);
Texture2D regionMask : register(t4);

struct VSOut
{
    precise float4 pos : SV_Position;
    float3 normal : NORMAL;
    float4 uv : TEXCOORD0;
    float depth : TEXCOORD1;
};

VSOut VS(TileVertex v)
{
    VSOut o;
    precise const float4 world = TileWorldPosition(v, float3(gRegionOrigin.x, gRegionHeight, gRegionOrigin.y));
    o.pos = mul(world, gViewProjection);
    o.normal = UnpackTileNormal(v.packedNormal);
    o.uv = float4(dot(world, gFirstU), dot(world, gFirstV), dot(world, gSecondU), dot(world, gSecondV));
    o.depth = LinearDepth(mul(world, gView).z);
    return o;
}

// The ray renders of the illumination bring their own pixel program.
#ifndef TILE_GI_PIXEL
GBufferOut PS(VSOut i)
{
    float4 colour = SampleRepeating(regionTexture, i.uv.xy);
    colour.rgb = lerp(colour.rgb * gTint, float3(0, 0, 0), gDim);
    // The mask is one channel (red) and covers its own rectangle of the tile: beyond it the
    // region is absent, not repeated.
    const float2 m = i.uv.zw;
    const float coverage = regionMask.SampleGrad(wrapSampler, saturate(m), ddx(m), ddy(m)).r;
    const bool inside = m.x >= 0 && m.x <= 1 && m.y >= 0 && m.y <= 1;
    colour.a *= (inside ? coverage : 0) * gRegionValue;
    GBufferOut o = MakeGBuffer(i.depth, colour, i.normal);
    // The blended targets take the region's coverage as their alpha.
    o.normal.a = colour.a;
    return o;
}
#endif
