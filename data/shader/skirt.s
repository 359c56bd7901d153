// The lot's edge strip into the G-buffer: bare soil, facing out of the lot.
#include "utils.h"
#include "meshinc.h"

struct VSOut
{
    float4 pos : SV_Position;
    float3 world : TEXCOORD0;
    float depth : TEXCOORD1;
};

VSOut VS(float3 pos : POSITION)
{
    VSOut o;
    o.pos = mul(float4(pos, 1), gViewProjection);
    o.world = pos;
    o.depth = LinearDepth(mul(float4(pos, 1), gView).z);
    return o;
}

GBufferOut PS(VSOut i)
{
    // The face's normal from the strip's own slope, turned towards the eye.
    float3 n = normalize(cross(ddx(i.world), ddy(i.world)));
    n = dot(n, gEye - i.world) < 0 ? -n : n;
    return MakeGBuffer(i.depth, float4(0.30, 0.23, 0.16, 1), n);
}
