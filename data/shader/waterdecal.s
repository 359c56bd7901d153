// Foam left on the water by particle emitters: flat quads of the foam picture, lit by the sky,
// the sun (through its shadow mask) and the run's lamp light, faded by the quad's alpha and the
// run's.
#include "utils.h"

cbuffer WaterDecalParms : register(b1)
{
    float3 gFoamColour;
    float gFoamAlpha;
};

Texture2D gFoam : register(t0);
Texture2D gShadowMask : register(t1);
Texture2D gLinearDepth : register(t2);
SamplerState gClamp : register(s0);

struct DecalVertex
{
    float3 pos : POSITION;
    float4 colour : COLOR;
    float2 uv : UV;
};

struct DecalOut
{
    float4 pos : SV_Position;
    float4 colour : COLOR;
    float2 uv : TEXCOORD0;
};

DecalOut VS(DecalVertex v)
{
    DecalOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
    o.colour = v.colour;
    o.uv = v.uv;
    return o;
}

float4 PS(DecalOut i) : SV_Target0
{
    const float4 foam = gFoam.Sample(gClamp, i.uv);
    const float sun = gShadowMask.Sample(gClamp, i.pos.xy * gScreen.zw).r;
    // Lit as the particles are: the sky and the sun where it reaches the water, plus the lamp
    // of the feature the emitter belongs to (the run's colour, 0 where no lamp shines).
    const float3 light = (gSunColour * sun + gAmbientColour) * 0.31830989 + gFoamColour;
    return float4(foam.rgb * i.colour.rgb * light, foam.a * i.colour.a * gFoamAlpha);
}
