// The skyline: picture panels on a ring far around the camera, over the sky only (stencil 0).
// The vertex alpha fades one repeat of the picture into the next; snow blends in the winter
// picture; a skyline with a night look keeps its bright windows lit after dark.
#include "utils.h"
#include "meshinc.h"

cbuffer SkylineParms : register(b1)
{
    float4x4 world;
    float night;
    float height;
    float snowLevel;
    float unused;
};

Texture2D picture : register(t0);
Texture2D winterPicture : register(t1);
SamplerState clampSampler : register(s0);
SamplerState wrapSampler : register(s1);

struct SkylineIn
{
    float3 pos : POSITION;
    float4 colour : COLOR;
    float2 uv : UV;
};

struct SkylineOut
{
    float4 pos : SV_Position;
    float4 colour : COLOR;
    float2 uv : TEXCOORD0;
};

SkylineOut VS(SkylineIn i)
{
    SkylineOut o;
    o.pos = mul(mul(float4(i.pos, 1), world), gViewProjection);
    // The ring may stand beyond a short far plane: keep it inside, it draws behind everything.
    o.pos.z = min(o.pos.z, o.pos.w);
    o.colour = i.colour;
    o.uv = i.uv;
    return o;
}

GBufferOut PS(SkylineOut i)
{
    float4 c = picture.Sample(clampSampler, i.uv);
    if (snowLevel > 0) {
        const float4 w = winterPicture.Sample(clampSampler, i.uv);
        c.rgb = lerp(c.rgb, w.rgb, saturate(snowLevel));
    }
    const float alpha = c.a * i.colour.a;
    clip(alpha - 0.004);
    // Copied to the picture unlit like the dome: the panels take the hour's light themselves.
    // The hour's light colours carry pi with their intensities, as in the sun pass.
    const float3 daylight = saturate((gAmbientColour * 1.2 + gSunColour * saturate(gSunDirection.y) * 0.3) * 0.31830989);
    float3 lit = c.rgb * i.colour.rgb * daylight;
    if (night > 0) {
        // Windows: the bright, warm parts of the picture glow when the light is low.
        const float dark = 1 - saturate(Luminance(daylight) * 3);
        const float glow = saturate((Luminance(c.rgb) - 0.7) * 4) * saturate(c.r - c.b + 0.2);
        lit += c.rgb * glow * dark;
    }
    GBufferOut o;
    o.linearDepth = 1;
    o.colour = float4(saturate(lit), alpha);
    o.normal = float4(0.5, 1, 0.5, 0);
    o.materialA = float4(0, 0, 0, 0);
    o.materialB = float4(0, 0, 1, 0);
    return o;
}
