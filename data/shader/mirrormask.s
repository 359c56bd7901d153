// Placeholder of MirrorMaskShader (slot 139): the interface its effect will fill.
#include "utils.h"
#include "meshinc.h"

cbuffer Parms : register(b1)
{
    float4 parms[1];
};

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float depth : TEXCOORD0;
};

VSOut VS(MeshVertex v)
{
    VSOut o;
    o.pos = mul(float4(v.posU.xyz, 1), gViewProjection);
    o.normal = v.normalV.xyz;
    o.depth = LinearDepth(mul(float4(v.posU.xyz, 1), gView).z);
    return o;
}

GBufferOut PS(VSOut i)
{
    return MakeGBuffer(i.depth, float4(1, 1, 1, 1) * parms[0].x, i.normal);
}
