// The body of a geometry shader whose effect is still to come: mesh vertices in, a white
// surface into the G-buffer out. PLACEHOLDER_CONSTANTS (float4 count) declares the constant
// block of the slot, PLACEHOLDER_SECOND_PIXEL adds the entry "PS2".
#include "meshinc.h"

#include "placeholderparms.h"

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
    return MakeGBuffer(i.depth, float4(1, 1, 1, 1) * PLACEHOLDER_SCALE, i.normal);
}

#ifdef PLACEHOLDER_SECOND_PIXEL
float4 PS2(VSOut i) : SV_Target
{
    return float4(0, 0, 0, 0);
}
#endif
