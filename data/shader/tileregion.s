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

GBufferOut PS(VSOut i)
{
    float4 colour = SampleRepeating(regionTexture, i.uv.xy);
    colour.rgb = lerp(colour.rgb * gTint, float3(0, 0, 0), gDim);
    colour.a *= SampleRepeating(regionMask, i.uv.zw).a * gRegionValue;
    GBufferOut o = MakeGBuffer(i.depth, colour, i.normal);
    // The blended targets take the region's coverage as their alpha.
    o.normal.a = colour.a;
    return o;
}
