// A coloured mesh, optionally flat-coloured by a definition, and a textured variant.
#include "testinc.h"

struct VSIn
{
    float3 pos : POSITION;
    float4 colour : COLOR;
};

struct VSOut
{
    float4 pos : SV_Position;
    float4 colour : COLOR;
};

VSOut VS(VSIn i)
{
    VSOut o;
    o.pos = mul(float4(i.pos, 1), transform);
    o.pos.xy += offset;
    o.pos.z = depth;
    o.colour = i.colour;
    return o;
}

float4 PS(VSOut i) : SV_Target
{
#ifdef FLAT_COLOUR
    return ApplyTint(FLAT_COLOUR);
#else
    return ApplyTint(i.colour);
#endif
}

Texture2D picture : register(t1);
SamplerState pictureSampler : register(s3);

float4 PSTex(VSOut i) : SV_Target
{
    return picture.Sample(pictureSampler, i.colour.xy);
}
