// Point and profile emitters: inverse-square light ended at the range, shaped by the profile
// texture (white without one) in the light's own frame.
#include "utils.h"
#include "pbr.h"
#include "locallight.h"
#if POINTLIGHT_QUAD
#include "pointlightquad.h"
#else
#include "pointlightgeom.h"
#endif

cbuffer PointLightParms : register(b1)
{
    float4x4 gLightWorld; // axes in rows, translation the position
    float4x4 gLightInverseViewProjection;
    float3 gLightPosition;
    float gSoftEdge;
    float3 gLightColour;
    float gInverseRange; // metres
    float gInverseRange2;
    float gUnused0, gUnused1, gUnused2;
};

Texture2D profile : register(t5);

#if POINTLIGHT_QUAD
ScreenOut VS(uint id : SV_VertexID)
{
    return LightTriangle(id);
}
#else
LightOut VS(float3 pos : POSITION)
{
    LightOut o;
    const float range = 1 / (max(gInverseRange, 1e-6) * 0.0254);
    o.pos = mul(float4(gLightPosition + pos * range, 1), gViewProjection);
    return o;
}
#endif

float4 PS(float4 screenPos : SV_Position) : SV_Target
{
    const Surface s = SurfaceAt(screenPos);
    if (!s.drawn)
        return float4(0, 0, 0, 0);
    const float3 toLight = gLightPosition - s.world;
    const float d = length(toLight);
    const float3 l = toLight / max(d, 1e-3);
    const float light = RangeAttenuation(d, gInverseRange2) * saturate(dot(s.normal, l));
    if (light <= 0)
        return float4(0, 0, 0, 0);
    // A profile's rows hold the intensity at 512 angles from the light's aim (its frame's third
    // axis, taken by a product: an index into the matrix would take a column once translated)
    // round to its back, already averaged round the aim: the angle picks the texel along the
    // first row.
    const float3 aim = normalize(mul(float4(0, 0, 1, 0), gLightWorld).xyz);
    const float angle = acos(clamp(dot(-l, aim), -1, 1));
    const float shape = profile.SampleLevel(clampSampler, float2(angle / 3.1415927, 1.0 / 6.0), 0).r;
    return float4(s.albedo * gLightColour * light * shape, 0);
}
