// The body of the plan's mesh programs: 3D objects seen from above, drawn straight into the
// plan's colour target in their material's colour, shaded a little by how their faces turn
// from the light above. The including program chooses: kPlanBlended (blend by alpha, no
// cut-out) and kPlanGradient (the picture placed by the plan position through the texture rows).
// kPlanLight (a light's picture: its alpha scales the colour, no shading by the faces).
// kPlanOnGround (a photo shadow: it lies on the photograph, behind all that stands on it).
// kPlanDepthOnly (the ground under a photo's 3D design: nothing of it is seen, but what lies
// below the ground behind it is hidden, so that pools and ponds show only through their
// openings). The rest take the plan's light colour (a dark night preset darkens them in the
// photo program).
// kAccent changes nothing here: an accent shows its material as it does in 3D, and its child's
// depth and blend choices lay it over the host.
#ifndef PLANMESH_H
#define PLANMESH_H

#include "meshparms.h"
#include "meshtexture.h"

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
};

VSOut VS(MeshInstanceVertex v)
{
    VSOut o;
    const float4 worldPos = InstanceWorldPosition(v);
    o.pos = mul(worldPos, gViewProjection);
#ifdef kPlanOnGround
    // The shadow floats above the photograph but is tested and written at the far plane: the
    // object drawn next over its own shadow must not be hidden by the shadow's depth.
    o.pos.z = o.pos.w;
#endif
    o.normal = InstanceWorldNormal(v);
#ifdef kPlanGradient
    o.uv = float2(dot(gMaterialU, worldPos), dot(gMaterialV, worldPos));
#else
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
#endif
    return o;
}

float4 PS(VSOut i) : SV_Target
{
#ifdef kPlanDepthOnly
    // Only its depth: the photograph's own ground shows where the piece lies.
    return float4(0, 0, 0, 0);
#endif
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
#ifndef kPlanBlended
    clip(picture.a - kAlphaCutoff);
#endif
    float4 c = gColour * picture;
#ifdef kPlanLight
    // The light's blends add and multiply colour only: a clear texel must give none.
    return float4(c.rgb * picture.a, c.a);
#else
    // Faces turned from the plan's light darken gently: roofs and crowns keep their shape from
    // above, while a face turned to the light (the ground, a deck, in the 3D program straight up)
    // shows its material's own colour.
    const float3 n = normalize(i.normal);
    const float lit = 0.7 + 0.3 * saturate(dot(n, PlanLightDirection()));
    c.rgb *= lit * gPlanLight;
#ifndef kPlanBlended
    c.a = 1;
#endif
    return c;
#endif
}

#endif
