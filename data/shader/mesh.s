// Opaque meshes into the G-buffer: colour, normal and linear depth; kLit and kAccent select
// the lit and accent variants.
#include "utils.h"
#include "meshinc.h"

cbuffer MeshParms : register(b1)
{
    float4x4 world;
    float4 colour;
};

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
};

VSOut VS(MeshVertex v)
{
    VSOut o;
    const float4 worldPos = mul(float4(v.posU.xyz, 1), world);
    o.pos = mul(worldPos, gViewProjection);
    o.normal = mul(float4(v.normalV.xyz, 0), world).xyz;
    o.uv = float2(v.posU.w, v.normalV.w);
    o.depth = LinearDepth(mul(worldPos, gView).z);
    return o;
}

VSOut VSInstanced(MeshInstanceVertex v)
{
    VSOut o;
    const float4 worldPos = InstanceWorldPosition(v);
    o.pos = mul(worldPos, gViewProjection);
    o.normal = InstanceWorldNormal(v);
    o.uv = float2(v.posU.w, v.normalV.w);
    o.depth = LinearDepth(mul(worldPos, gView).z);
    return o;
}

GBufferOut PS(VSOut i)
{
    float4 c = colour;
#ifdef kAccent
    c.rgb = saturate(c.rgb * 1.25);
#endif
#ifdef kLit
    c.a = 0.5;
#endif
    return MakeGBuffer(i.depth, c, i.normal);
}
