// The silhouettes of the plan drop shadows into the shadow depth. Texels of the item's picture
// more transparent than the cut-out cast nothing.
#include "utils.h"
#include "meshinc.h"

cbuffer MeshPSDepthParms : register(b1)
{
    float4x4 gObjectToShadow; // object to the shadow view's clip space, transposed
    float4 gCutout;           // x: alpha cut-out, 0 for solid meshes
};

Texture2D itemTexture : register(t0);
SamplerState itemSampler : register(s0);

struct VSOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

VSOut VS(MeshVertex v)
{
    VSOut o;
    o.pos = mul(float4(v.posU.xyz, 1), gObjectToShadow);
    o.uv = float2(v.posU.w, v.normalV.w);
    return o;
}

void PS(VSOut i)
{
    if (gCutout.x > 0 && itemTexture.Sample(itemSampler, i.uv).a < gCutout.x)
        discard;
}
