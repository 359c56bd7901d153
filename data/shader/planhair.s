// Hair in the plan: kHairPass 0 the strands' cores as queued, kHairPass 1 their edges blended
// by the picture's alpha.
#define kPlanHair 1
#include "planskin.s"

float4 PS(SkinVSOut i) : SV_Target
{
    float alpha;
    const float4 c = PlanSkinColour(i, alpha);
#if kHairPass == 0
    clip(alpha - kAlphaCutoff);
    return float4(c.rgb, 1);
#else
    return float4(c.rgb, alpha);
#endif
}
