// Skinned parts in the plan: seen from above in their material's colour, shaded a little by
// how their faces turn from the plan's light, like the plan's meshes: a face turned to it shows
// the material's own colour.
#include "utils.h"
#include "skin.h"

SkinVSOut VS(SkinVertex v)
{
    return SkinVS(v, 0);
}

float4 PlanSkinColour(SkinVSOut i, out float alpha)
{
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
    float4 c = gColour * picture;
    const float lit = 0.7 + 0.3 * saturate(dot(normalize(i.normal), PlanLightDirection()));
    c.rgb *= lit;
    alpha = picture.a;
    return c;
}

#ifndef kPlanHair
float4 PS(SkinVSOut i) : SV_Target
{
    float alpha;
    const float4 c = PlanSkinColour(i, alpha);
    clip(alpha - kAlphaCutoff);
    return float4(c.rgb, 1);
}
#endif
