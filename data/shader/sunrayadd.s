// The picture with the blurred sun rays added, tinted by the sun's colour.
#include "utils.h"

Texture2D colourTarget : register(t0);
Texture2D picture : register(t1);
Texture2D rays : register(t2);
Texture2D linearDepth : register(t3);
SamplerState clampSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    // The light clamped to the range of a finished picture, as the rays were gathered from it.
    const float4 c = saturate(picture.Load(int3(i.pos.xy, 0)));
    // The half-size rays filtered between their four nearest texels by hand: the bound
    // anisotropic sampler walks a footprint per tap on a software rasteriser.
    float w, h;
    rays.GetDimensions(w, h);
    const float2 at = i.uv * float2(w, h) - 0.5;
    const float2 f = at - floor(at);
    const int2 last = int2(w, h) - 1;
    const int2 q = int2(floor(at));
    const int2 a = clamp(q, int2(0, 0), last), b = clamp(q + 1, int2(0, 0), last);
    const float3 r = lerp(lerp(rays.Load(int3(a, 0)).rgb, rays.Load(int3(b.x, a.y, 0)).rgb, f.x),
                          lerp(rays.Load(int3(a.x, b.y, 0)).rgb, rays.Load(int3(b, 0)).rgb, f.x), f.y);
    const float3 tint = gSunColour / max(max(gSunColour.r, max(gSunColour.g, gSunColour.b)), 1e-3);
    return float4(c.rgb + r * tint * 0.6, c.a);
}
