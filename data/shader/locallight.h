// Shared by the local light programs: the G-buffer at t0 to t4, the surface at a pixel in the
// world, and the window that ends a light exactly at its range.
#ifndef LOCALLIGHT_H
#define LOCALLIGHT_H

Texture2D colourTarget : register(t0);
Texture2D normalTarget : register(t1);
Texture2D materialA : register(t2);
Texture2D materialB : register(t3);
Texture2D depthTarget : register(t4);
SamplerState clampSampler : register(s0);

struct LightOut
{
    float4 pos : SV_Position;
};

struct Surface
{
    float3 world;
    float3 normal;
    float3 albedo;
    bool drawn;
};

Surface SurfaceAt(float4 screenPos)
{
    Surface s;
    const int3 p = int3(screenPos.xy, 0);
    const float depth = depthTarget.Load(p).r;
    s.drawn = depth < 0.999;
    const float2 uv = screenPos.xy * gScreen.zw;
    const float3 viewPos = ViewPositionAt(uv, depth);
    s.world = gEye + mul(float4(viewPos, 0), gCameraWorld).xyz;
    s.normal = normalize(normalTarget.Load(p).xyz * 2 - 1);
    s.albedo = LinearFromStored(colourTarget.Load(p).rgb);
    return s;
}

// Inverse-square light in metres, brought smoothly to 0 at the range: nothing beyond it.
float RangeAttenuation(float distanceInches, float inverseRange2)
{
    const float metres = distanceInches * 0.0254;
    const float r = saturate(1 - pow(metres * metres * inverseRange2, 2));
    return r * r / max(metres * metres, 0.01);
}

ScreenOut LightTriangle(uint id)
{
    return ScreenTriangle(id);
}

#endif
