// Pictures of embedded documents in the plan's background: drawn as rasterised, greyed towards
// mid grey by the dim value.
#include "utils.h"
#define PLANQUAD_IN_DESIGN
#include "planquad.h"

float4 PS(ScreenOut i) : SV_Target
{
    float4 c = quadPicture.Sample(quadSampler, i.uv);
    c.rgb = lerp(c.rgb, float3(0.5, 0.5, 0.5), gQuadValue.x * 8);
    return c;
}
