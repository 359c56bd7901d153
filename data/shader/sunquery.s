// The sun marker: the screen quad as a camera-facing square of the given size at the sun's
// view-space position, depth-tested against the design; it writes nothing.
#include "utils.h"

cbuffer SunQueryParms : register(b1)
{
    float4 marker; // xyz: view-space position, w: size
};

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    const float4 p = float4(marker.xyz + float3(i.pos.xy * marker.w, 0), 1);
    o.pos = mul(p, gProjection);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    return float4(1, 1, 1, 1);
}
