// Strip lights: every switched-on segment lights from its nearest point, inverse-square from the
// start range on, ended at the end range, shaped by the beam around its facing direction.
#include "utils.h"
#include "pbr.h"
#include "locallight.h"
#if StripLight_QUAD
#include "striplightquad.h"
#else
#include "striplightgeom.h"
#endif

cbuffer StripLightParms : register(b1)
{
    float4x4 gVolume;
    float3 gStripColour;
    float gUnused0;
    float2 gBeam;
    int gSegmentCount;
    float gUnused1;
    float gStartRange; // metres
    float gFeetPerMetre;
    float gInverseEndRange2;
    float gUnused2;
};

struct StripSegment
{
    float4 startLength;
    float4 directionOn;
    float4 facing;
};

cbuffer StripSegments : register(b2)
{
    StripSegment gSegments[512];
};

#if StripLight_QUAD
ScreenOut VS(uint id : SV_VertexID)
{
    return LightTriangle(id);
}
#else
LightOut VS(float3 pos : POSITION)
{
    LightOut o;
    o.pos = mul(mul(float4(pos, 1), gVolume), gViewProjection);
    return o;
}
#endif

float4 PS(float4 screenPos : SV_Position) : SV_Target
{
    const Surface s = SurfaceAt(screenPos);
    if (!s.drawn)
        return float4(0, 0, 0, 0);
    float total = 0;
    const int count = min(gSegmentCount, 512);
    [loop] for (int k = 0; k < count; ++k) {
        const StripSegment seg = gSegments[k];
        if (seg.directionOn.w < 0.5)
            continue;
        const float t = clamp(dot(s.world - seg.startLength.xyz, seg.directionOn.xyz), 0, seg.startLength.w);
        const float3 toLight = seg.startLength.xyz + seg.directionOn.xyz * t - s.world;
        const float d = length(toLight);
        const float3 l = toLight / max(d, 1e-3);
        const float beam = dot(seg.facing.xyz, seg.facing.xyz) > 0.5 ? saturate(dot(-l, seg.facing.xyz) * gBeam.x + gBeam.y) : 1;
        const float metres = max(d * 0.0254, gStartRange);
        const float window = saturate(1 - pow(metres * metres * gInverseEndRange2, 2));
        total += window * window / max(metres * metres, 0.01) * beam * saturate(dot(s.normal, l)) * seg.startLength.w * 0.0254;
    }
    return float4(s.albedo * gStripColour * total, 0);
}
