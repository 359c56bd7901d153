// The sky of the hour behind everything drawn (stencil 0): the current style slot's picture and
// tint, blended into the next slot's by the hour's fraction, with the shared cloud picture.
#include "utils.h"
#include "meshinc.h"

cbuffer SkydomeParms : register(b1)
{
    float4x4 world;
    float4x4 currentTexture;
    float4x4 nextTexture;
    float3 currentColour;
    float fraction;
    float3 nextColour;
    float unused;
};

Texture2D currentPicture : register(t0);
Texture2D nextPicture : register(t1);
Texture2D currentSecond : register(t2);
Texture2D nextSecond : register(t3);
SamplerState clampSampler : register(s0);
SamplerState wrapSampler : register(s1);

struct SkyOut
{
    float4 pos : SV_Position;
    float3 dir : TEXCOORD1; // in the dome's own space
};

// The dome model: its points are its directions; the dome stands at the far plane.
SkyOut VSDome(MeshVertex i)
{
    SkyOut o;
    o.pos = mul(mul(float4(i.posU.xyz, 1), world), gViewProjection);
    o.pos.z = min(o.pos.z, o.pos.w);
    o.dir = i.posU.xyz;
    return o;
}

// Without the model one screen-filling triangle at the far plane draws the dome: each corner's
// view ray, brought into the dome's space (the world matrix's rotation undone).
SkyOut VS(uint id : SV_VertexID)
{
    const ScreenOut t = ScreenTriangle(id);
    SkyOut o;
    o.pos = float4(t.pos.xy, 1, 1);
    const float4 ray = mul(float4(t.pos.xy, 1, 1), gInverseProjection);
    const float3 inWorld = mul(float4(ray.xyz / ray.w, 0), gCameraWorld).xyz;
    o.dir = mul((float3x3)world, inWorld);
    return o;
}

// A picture's colour of the slot in a direction: across by heading, down from the zenith.
float3 SlotColour(Texture2D picture, Texture2D second, float4x4 uvMatrix, float3 tint, float3 dir)
{
    const float3 uv1 = float3(atan2(dir.x, dir.z) / 6.2831853 + 0.5, 1 - saturate(dir.y), 1);
    const float2 uv = mul(uv1, (float3x3)uvMatrix).xy;
    // Where the heading wraps, u jumps by 1: take its gradients from the heading turned half
    // way round, which is smooth there, so the filter does not smear the whole picture.
    const float2 turned = mul(float3(frac(uv1.x + 0.5), uv1.yz), (float3x3)uvMatrix).xy;
    const float2 dx = ddx(uv), dy = ddy(uv), tdx = ddx(turned), tdy = ddy(turned);
    const bool wraps = dot(dx, dx) + dot(dy, dy) > dot(tdx, tdx) + dot(tdy, tdy);
    float3 c = picture.SampleGrad(clampSampler, uv, wraps ? tdx : dx, wraps ? tdy : dy).rgb;
    // Clouds: the second picture projected onto a high plane, fading towards the horizon.
    const float2 cloudUv = dir.xz / max(dir.y, 0.05) * 0.35;
    const float cover = second.Sample(wrapSampler, cloudUv).a * saturate(dir.y * 4);
    c = lerp(c, max(c, Luminance(c) * 1.6 + 0.1), cover * 0.7);
    return c * tint;
}

GBufferOut PS(SkyOut i)
{
    const float3 dir = normalize(i.dir);
    const float3 above = float3(dir.x, max(dir.y, 0), dir.z);
    float3 sky = SlotColour(currentPicture, currentSecond, currentTexture, currentColour, above);
    if (fraction > 0)
        sky = lerp(sky, SlotColour(nextPicture, nextSecond, nextTexture, nextColour, above), fraction);
    // Below the horizon the distant ground's haze: the horizon colour a little darker.
    if (dir.y < 0)
        sky *= 0.85;
    GBufferOut o;
    o.linearDepth = 1;
    o.colour = float4(saturate(sky), 1);
    o.normal = float4(0.5, 1, 0.5, 0);
    o.materialA = float4(0, 0, 0, 0);
    o.materialB = float4(0, 0, 1, 0);
    return o;
}
