// The sun and ambient light over the G-buffer into the light target; the background (depth
// still at its clear value) keeps the clear colour.
#include "utils.h"
#include "pbr.h"

Texture2D colourTarget : register(t0);
Texture2D normalTarget : register(t1);
Texture2D depthTarget : register(t2);
SamplerState pointSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const float depth = depthTarget.Sample(pointSampler, i.uv).r;
    if (depth >= 0.999999)
        discard;
    const float4 albedo = colourTarget.Sample(pointSampler, i.uv);
    const float3 n = normalize(normalTarget.Sample(pointSampler, i.uv).xyz * 2 - 1);
    // Wrapped diffuse: faces turned from the sun still show their shape.
    const float diffuse = saturate(dot(n, normalize(gSunDirection)) * 0.5 + 0.5);
    return float4(albedo.rgb * (gSunColour * diffuse + gAmbientColour), 1);
}
