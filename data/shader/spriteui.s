// Textured screen sprites: the unit quad placed by the sprite transform, the picture tinted by
// the sprite colour.
#include "utils.h"

cbuffer SpriteUIParms : register(b1)
{
    float4x4 spriteTransform;
    float4 textureRow0;
    float4 textureRow1;
    float4 spriteColour;
};

Texture2D picture : register(t0);
SamplerState pictureSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), spriteTransform);
    float4 uv = float4(i.uv, 0, 1);
    o.uv = float2(dot(uv, textureRow0), dot(uv, textureRow1));
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    return picture.Sample(pictureSampler, i.uv) * spriteColour;
}
