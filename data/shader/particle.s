// Particles of an emitter: camera-facing quads written on the processor, the emitter's picture
// lit by the sky and the sun and by the lamp of the feature it belongs to (the emitter's light
// colour, 0 where no lamp shines), faded by each particle's alpha and softened where they meet
// the scene.
#include "utils.h"

cbuffer ParticleParms : register(b1)
{
    float3 gParticleColour;
    float gParticle0;
};

Texture2D gParticleTexture : register(t0);
Texture2D gLinearDepth : register(t1);
SamplerState gWrap : register(s0);
SamplerState gClamp : register(s1);

struct ParticleVertex
{
    float3 pos : POSITION;
    float4 colour : COLOR;
    float2 uv : UV;
};

struct ParticleOut
{
    float4 pos : SV_Position;
    float4 colour : COLOR;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
};

ParticleOut VS(ParticleVertex v)
{
    ParticleOut o;
    // The emitter writes the corners in view space already: turned to face the camera there,
    // they only need projecting, and their depth is their z.
    o.pos = mul(float4(v.pos, 1), gProjection);
    o.colour = v.colour;
    o.uv = v.uv;
    o.depth = v.pos.z;
    return o;
}

float4 PS(ParticleOut i) : SV_Target0
{
    const float4 picture = gParticleTexture.Sample(gWrap, i.uv);
    const float far = gProjection._43 / (1 - gProjection._33);
    const float scene = gLinearDepth.Sample(gClamp, i.pos.xy * gScreen.zw).r * far;
    // Within a foot of what lies behind, the particle fades out instead of cutting a line.
    const float soft = saturate((scene - i.depth) / 12);
    const float a = picture.a * i.colour.a * soft;
    // Spray scatters what falls on it from every side, so the sun counts whatever its angle.
    const float3 light = (gSunColour + gAmbientColour) * 0.31830989 + gParticleColour;
    return float4(picture.rgb * light * i.colour.rgb, a);
}
