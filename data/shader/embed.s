// Pictures of embedded documents in the plan's background. The float4 holds the key value, the
// opacity and the dim value: where a texel's colour sum exceeds the key value (2.996 drops the
// white background, 10 keeps everything) it is left out; the rest is greyed towards mid grey by
// the dim value and blended over the plan by the opacity.
#include "utils.h"
#define PLANQUAD_IN_DESIGN
#include "planquad.h"

float4 PS(ScreenOut i) : SV_Target
{
    float4 c = quadPicture.Sample(quadSampler, i.uv);
    if (c.r + c.g + c.b > gQuadValue.x)
        discard;
    c.rgb = lerp(c.rgb, float3(0.5, 0.5, 0.5), gQuadValue.z * 8);
    c.a *= gQuadValue.y;
    return c;
}
