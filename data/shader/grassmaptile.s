// The grass map seen from above: each region's part of a terrain tile writes its grass kind, the
// ground's height and its dim value where its mask covers the tile. Later tiles paint over
// earlier ones (depth test always); a dithered edge keeps the borders of the masks soft.
#include "utils.h"
#include "tileinc.h"
#include "grass.h"
#include "random.h"

cbuffer GrassMapTileParms : register(b1)
{
    float3 gTileOrigin; // x, z, y as the tile record keeps them
    int gGrassKind;
    float4 gFirstU;
    float4 gFirstV;
    float4 gSecondU;
    float4 gSecondV;
    float gTileDim;
    float gTileSpare0;
    float gTileSpare1;
    float gTileSpare2;
};

Texture2D regionTexture : register(t0);
Texture2D cellMask : register(t1);
Texture2D ditherNoise : register(t2);
SamplerState pointWrap : register(s2);

struct VSOut
{
    float4 pos : SV_Position;
    float4 uv : TEXCOORD0;
    float height : TEXCOORD1;
};

VSOut VS(TileVertex v)
{
    VSOut o;
    const float4 world = TileWorldPosition(v, float3(gTileOrigin.x, gTileOrigin.z, gTileOrigin.y));
    o.pos = mul(world, gViewProjection);
    o.uv = float4(dot(world, gFirstU), dot(world, gFirstV), dot(world, gSecondU), dot(world, gSecondV));
    o.height = world.y;
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    const float2 m = i.uv.zw;
    if (m.x < 0 || m.x > 1 || m.y < 0 || m.y > 1)
        discard;
    const float coverage = cellMask.SampleLevel(anisoSampler, m, 0).r;
    const float threshold = ditherNoise.SampleLevel(pointWrap, i.pos.xy / 64.0, 0).r * 0.98 + 0.01;
    if (coverage < threshold)
        discard;
    return float4(float(max(gGrassKind, 0)), i.height, 1, gTileDim);
}
