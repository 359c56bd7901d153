// Distance and height fog over the HDR light: the fog thickens exponentially with the distance
// beyond its start and thins above its height, towards the fog colour lit by the sky.
#include "utils.h"

Texture2D light : register(t0);
Texture2D materialB : register(t1);
Texture2D linearDepth : register(t2);
SamplerState clampSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const int3 p = int3(i.pos.xy, 0);
    const float4 c = light.Load(p);
    const float depth = linearDepth.Load(p).r;
    const float3 viewPos = ViewPositionAt(i.uv, depth);
    const float distance = length(viewPos);
    const float start = gFog.x, falloff = gFog.y, amount = saturate(gFog.z), height = gFog.w;
    float thickness = 1 - exp(-max(distance - start, 0) * max(falloff, 0));
    // Fog settles low: above its height it fades with the height the view ray reaches.
    const float3 world = gEye + mul(float4(viewPos, 0), gCameraWorld).xyz;
    if (height > 0)
        thickness *= exp(-max(world.y, 0) / height);
    // The fog scatters the hour's light as a matte surface would (the colours carry pi).
    const float3 fogLight = gFogColour * max((gAmbientColour + gSunColour * 0.5) * 0.31830989, 0.05);
    const float f = saturate(thickness * amount);
    return float4(lerp(c.rgb, fogLight, f), c.a);
}
