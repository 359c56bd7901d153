// The sky of the hour behind everything drawn (stencil 0): the current style slot's colour,
// blended into the next slot's by the hour's fraction, brighter towards the horizon.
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

ScreenOut VS(uint id : SV_VertexID)
{
    ScreenOut o = ScreenTriangle(id);
    o.pos.z = 1; // the far plane: the sky stands behind everything
    return o;
}

GBufferOut PS(ScreenOut i)
{
    const float4 clip = float4(i.uv.x * 2 - 1, 1 - i.uv.y * 2, 1, 1);
    float4 ray = mul(clip, gInverseProjection);
    const float3 dir = normalize(mul(float4(ray.xyz / ray.w, 0), gCameraWorld).xyz);
    const float3 c = lerp(currentColour, nextColour, fraction);
    const float up = saturate(dir.y);
    // Below the horizon the distant ground's haze; above, the zenith darkens the colour.
    float3 sky = dir.y >= 0 ? lerp(c * 1.35 + 0.04, c * 0.75, sqrt(up)) : c * 0.9;
    GBufferOut o;
    o.linearDepth = 1;
    o.colour = float4(saturate(sky), 1);
    o.normal = float4(0.5, 1, 0.5, 0);
    o.materialA = float4(0, 0, 0, 0);
    o.materialB = float4(0, 0, 1, 0);
    return o;
}
