// String-light bulbs into the G-buffer: the bulb picture tinted by the bulb's colour; lit bulbs
// carry their effect's brightness in the material's emissive channel.
#include "utils.h"
#include "stringlight.h"
#include "meshinc.h"

Texture2D bulbTexture : register(t0);
SamplerState bulbSampler : register(s0);

StringOut VS(StringVertex v)
{
    return StringVS(v);
}

GBufferOut PS(StringOut i)
{
    const float4 picture = bulbTexture.Sample(bulbSampler, i.uv);
    clip(picture.a - 0.5);
    GBufferOut o = MakeGBuffer(i.depth, float4(picture.rgb * i.colour, 1), float3(0, 1, 0));
    o.materialB.w = saturate(i.bulb);
    return o;
}
