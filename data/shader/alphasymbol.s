// Plant symbols standing in the 3D views: the symbol picture on the unit quad placed by the
// symbol's transform, tinted by its colour.
#include "utils.h"

cbuffer AlphaSymbolParms : register(b1)
{
    float4x4 gSymbolTransform;
    float4 gSymbolColour;
    float4 gSymbolDim;
};

Texture2D symbolTexture : register(t0);
SamplerState symbolSampler : register(s0);

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = mul(float4(i.pos, 1), gSymbolTransform);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    float4 c = symbolTexture.Sample(symbolSampler, i.uv) * gSymbolColour;
    c.rgb = lerp(c.rgb, float3(0.5, 0.5, 0.5), gSymbolDim.x * 8);
    return c;
}
