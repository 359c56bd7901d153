// String-light bulbs and cord into the G-buffer: the bulb picture tinted by the bulb's colour
// and animation; lit bulbs carry their glow in the material's emissive channel.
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
    const float4 picture = i.bulb > 0.5 ? bulbTexture.Sample(bulbSampler, i.uv) : float4(0.05, 0.05, 0.05, 1);
    clip(picture.a - 0.5);
    const float3 c = i.bulb > 0.5 ? picture.rgb * i.colour : picture.rgb;
    GBufferOut o = MakeGBuffer(i.depth, float4(c, 1), float3(0, 1, 0));
    o.materialB.w = i.bulb * saturate(gPlainBulb + gGlowingBulb) * gIntensity;
    return o;
}
