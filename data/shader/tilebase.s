// The ground surface of one terrain tile into the G-buffer. Stream 0 holds the plan position
// inside the tile, stream 1 the height and the packed normal; the tile's origin comes per draw.
// The ground picture repeats every material size, its detail every fifth of that, and the far
// detail every 33.3 material sizes, so that large lawns do not show the repeat.
#include "utils.h"
#include "meshinc.h"
#include "tileinc.h"

cbuffer GroundParms : register(b1)
{
    float4 gLargeU;
    float4 gLargeV;
    float4 gSmallU;
    float4 gSmallV;
};

cbuffer TileParms : register(b2)
{
    float4 gTileOrigin; // x, y, z
};

Texture2D groundTexture : register(t0);
Texture2D detailTexture : register(t1);
Texture2D farDetailTexture : register(t2);

struct VSOut
{
    precise float4 pos : SV_Position;
    float3 normal : NORMAL;
    float4 uv : TEXCOORD0;
    float2 uvFar : TEXCOORD1;
    float depth : TEXCOORD2;
};

VSOut VS(TileVertex v)
{
    VSOut o;
    precise const float4 world = TileWorldPosition(v, gTileOrigin.xyz);
    o.pos = mul(world, gViewProjection);
    o.normal = UnpackTileNormal(v.packedNormal);
    const float2 small = float2(dot(world, gSmallU), dot(world, gSmallV));
    o.uv = float4(small, small * 5);
    o.uvFar = float2(dot(world, gLargeU), dot(world, gLargeV));
    o.depth = LinearDepth(mul(world, gView).z);
    return o;
}

// The ground's colour at a pixel, alpha 1.
float4 GroundColour(VSOut i)
{
    float4 colour = SampleRepeating(groundTexture, i.uv.xy);
    // A detail picture is mid-grey on average: it scales the ground around 1. The empty
    // default (alpha 0) leaves the ground as it is.
    const float4 detail = SampleRepeating(detailTexture, i.uv.zw);
    colour.rgb *= lerp(float3(1, 1, 1), detail.rgb * 2, detail.a * 0.5);
    const float4 far = SampleRepeating(farDetailTexture, i.uvFar);
    colour.rgb *= lerp(float3(1, 1, 1), far.rgb * 2, far.a * 0.5);
    colour.a = 1;
    return colour;
}

// The ray renders of the illumination bring their own pixel program.
#ifndef TILE_GI_PIXEL
GBufferOut PS(VSOut i)
{
    return MakeGBuffer(i.depth, GroundColour(i), i.normal);
}
#endif
