// The body of the shaders that draw design meshes into the G-buffer: instanced vertices in,
// colour, normal and linear depth out. kLit and kAccent select the lit and accent variants,
// kLeaves the double-sided leaves of plants.
#ifndef MESHGEOM_H
#define MESHGEOM_H

#include "meshparms.h"

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
    float info : TEXCOORD2;
};

VSOut VS(MeshInstanceVertex v)
{
    VSOut o;
    const float4 worldPos = InstanceWorldPosition(v);
    o.pos = mul(worldPos, gViewProjection);
    o.normal = InstanceWorldNormal(v);
    const float4 uv = float4(v.posU.w, v.normalV.w, 0, 1);
    o.uv = float2(dot(gMaterialU, uv), dot(gMaterialV, uv));
    o.depth = LinearDepth(mul(worldPos, gView).z);
    o.info = v.info.x;
    return o;
}

GBufferOut PS(VSOut i, bool front : SV_IsFrontFace)
{
    float4 c = gColour;
#ifdef kAccent
    c.rgb = saturate(c.rgb * 1.25);
#endif
#ifdef kLit
    c.a = 0.5;
#endif
    float3 n = i.normal;
#ifdef kLeaves
    // Leaves are seen from both sides: the back face lights as its own front.
    if (!front)
        n = -n;
#endif
    GBufferOut o = MakeGBuffer(i.depth, c, n);
    o.materialA.w = i.info;
    return o;
}

#endif
