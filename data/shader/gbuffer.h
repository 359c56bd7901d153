// Shared by the sun passes: the G-buffer as they read it, and the full-screen triangle.
#ifndef GBUFFER_H
#define GBUFFER_H

Texture2D colourTarget : register(t0);
Texture2D normalTarget : register(t1);
Texture2D materialA : register(t2);
Texture2D materialB : register(t3);
Texture2D depthTarget : register(t4);
SamplerState clampSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

// The surface colour (linear) and unit normal of a drawn pixel.
void SurfaceAt(int3 p, out float4 albedo, out float3 n)
{
    albedo = colourTarget.Load(p);
    albedo.rgb = LinearFromStored(albedo.rgb);
    n = normalize(normalTarget.Load(p).xyz * 2 - 1);
}

#endif
