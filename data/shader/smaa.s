// Morphological anti-aliasing: edges where the luminance steps, blend weights from the shape
// of each edge run (the crossing steps at its two ends), then each pixel mixed with its
// neighbours by those weights.
#include "utils.h"
#include "smaa.h"

// Edge pass: marks the steps; pixels without one are discarded, so the stencil marks only
// edge pixels for the weight pass.
ScreenOut VS(uint id : SV_VertexID)
{
    return SmaaTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const int2 p = int2(i.pos.xy);
    const float l = SmaaLuma(p);
    const float2 delta = float2(abs(l - SmaaLuma(p - int2(1, 0))), abs(l - SmaaLuma(p - int2(0, 1))));
    float2 edges = step(kEdgeThreshold, delta);
    // The picture's border is no step.
    if (p.x == 0)
        edges.x = 0;
    if (p.y == 0)
        edges.y = 0;
    if (dot(edges, float2(1, 1)) == 0)
        discard;
    return float4(edges, 0, 1);
}

// Weight pass.
ScreenOut VS1(uint id : SV_VertexID)
{
    return SmaaTriangle(id);
}

float4 PS1(ScreenOut i) : SV_Target
{
    const int2 p = int2(i.pos.xy);
    const float4 e = SmaaEdgesAt(p);
    float4 w = float4(0, 0, 0, 0);
    if (e.g > 0.5 && !SmaaThin(p, int2(0, 1), 1) && !SmaaThin(p - int2(0, 1), int2(0, 1), 1)) {
        const int dl = SmaaSearch(p, int2(-1, 0), 1), dr = SmaaSearch(p, int2(1, 0), 1);
        const int2 a = p - int2(dl, 0), b = p + int2(dr + 1, 0);
        const float h = SmaaRunHeight(dl, dr) * SmaaHeight(SmaaEndHeight(SmaaEdgesAt(a).r, SmaaEdgesAt(a - int2(0, 1)).r),
                                   SmaaEndHeight(SmaaEdgesAt(b).r, SmaaEdgesAt(b - int2(0, 1)).r), dl, dr);
        w.r = max(-h, 0);
        w.g = max(h, 0);
    }
    if (e.r > 0.5 && !SmaaThin(p, int2(1, 0), 0) && !SmaaThin(p - int2(1, 0), int2(1, 0), 0)) {
        const int du = SmaaSearch(p, int2(0, -1), 0), dd = SmaaSearch(p, int2(0, 1), 0);
        const int2 a = p - int2(0, du), b = p + int2(0, dd + 1);
        const float h = SmaaRunHeight(du, dd) * SmaaHeight(SmaaEndHeight(SmaaEdgesAt(a).g, SmaaEdgesAt(a - int2(1, 0)).g),
                                   SmaaEndHeight(SmaaEdgesAt(b).g, SmaaEdgesAt(b - int2(1, 0)).g), du, dd);
        w.b = max(-h, 0);
        w.a = max(h, 0);
    }
    return w;
}

// Blend pass: over the whole picture.
ScreenOut VS2(uint id : SV_VertexID)
{
    return SmaaTriangle(id);
}

float4 PS2(ScreenOut i) : SV_Target
{
    const int2 p = int2(i.pos.xy);
    const int2 last = int2(gScreen.xy) - 1;
    const float4 w = smaaWeights.Load(int3(p, 0));
    const float fromBelow = p.y < last.y ? smaaWeights.Load(int3(p + int2(0, 1), 0)).g : 0;
    const float fromRight = p.x < last.x ? smaaWeights.Load(int3(p + int2(1, 0), 0)).a : 0;
    const float4 c = smaaColour.Load(int3(p, 0));
    const float shares = w.r + w.b + fromBelow + fromRight;
    if (shares < 1e-3)
        return c;
    const float scale = shares > 1 ? 1 / shares : 1;
    float3 mixed = c.rgb * (1 - shares * scale);
    mixed += smaaColour.Load(int3(max(p - int2(0, 1), 0), 0)).rgb * w.r * scale;
    mixed += smaaColour.Load(int3(max(p - int2(1, 0), 0), 0)).rgb * w.b * scale;
    mixed += smaaColour.Load(int3(min(p + int2(0, 1), last), 0)).rgb * fromBelow * scale;
    mixed += smaaColour.Load(int3(min(p + int2(1, 0), last), 0)).rgb * fromRight * scale;
    return float4(mixed, c.a);
}
