// The sun shadow cascades as the lit shaders read them: the constant block at b3 and the lookup
// of one world position through the four maps.
#ifndef SUNSHADOW_H
#define SUNSHADOW_H

cbuffer SunShadowParms : register(b3)
{
    float4x4 gCascades[4];
    float gShadowFourTexels; // 4 / size
    float gShadowEdge;       // (size - 5) / size
    float gShadowSize;
    float gShadowTexel;      // 1 / size
};

// How much of the sun reaches a point of cascade clip position p (1 lit, 0 in shadow), with a
// 3 x 3 filter; -1 when the point lies outside the cascade.
float CascadeLookup(Texture2D map, SamplerComparisonState cmp, float4 p)
{
    if (any(abs(p.xy) >= gShadowEdge) || p.z >= 1 || p.z <= 0)
        return -1;
    const float2 uv = float2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5);
    float lit = 0;
    [unroll] for (int y = -1; y <= 1; ++y)
        [unroll] for (int x = -1; x <= 1; ++x)
            lit += map.SampleCmpLevelZero(cmp, uv + float2(x, y) * gShadowTexel, p.z - 0.001);
    return lit / 9;
}

// The nearest cascade that holds the world point answers.
float SunShadowAt(float3 world, Texture2D map0, Texture2D map1, Texture2D map2, Texture2D map3,
                  SamplerComparisonState cmp)
{
    const float4 w = float4(world, 1);
    float lit = CascadeLookup(map0, cmp, mul(w, gCascades[0]));
    if (lit < 0)
        lit = CascadeLookup(map1, cmp, mul(w, gCascades[1]));
    if (lit < 0)
        lit = CascadeLookup(map2, cmp, mul(w, gCascades[2]));
    if (lit < 0)
        lit = CascadeLookup(map3, cmp, mul(w, gCascades[3]));
    return lit < 0 ? 1 : lit;
}

#endif
