// Lines lying on the ground, into the G-buffer over the ground tiles: the style's pattern tinted
// by the line's colour; the pattern's gaps leave the ground showing.
#include "utils.h"
#include "meshinc.h"
#include "wideline.h"

struct VSOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
};

VSOut VS(WideLineVertex v)
{
    VSOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
    o.uv = PatternUV(v.uv);
    o.depth = LinearDepth(mul(float4(v.pos, 1), gView).z);
    return o;
}

GBufferOut PS(VSOut i)
{
    const float4 c = LineColour(i.uv);
    if (c.a < 0.5)
        discard;
    return MakeGBuffer(i.depth, float4(c.rgb, 1), float3(0, 1, 0));
}
