// The sun and ambient light of top-down renders: the G-buffer alone, no shadows; the stencil
// keeps it to drawn pixels.
#include "utils.h"
#include "pbr.h"
#include "gbuffer.h"

float4 PS(ScreenOut i) : SV_Target
{
    const int3 p = int3(i.pos.xy, 0);
    float4 albedo;
    float3 n;
    SurfaceAt(p, albedo, n);
    const float diffuse = saturate(dot(n, normalize(gSunDirection)));
    const float3 light = gSunColour * diffuse + gAmbientColour * (0.6 + 0.4 * n.y);
    return float4(albedo.rgb * light, albedo.a);
}
