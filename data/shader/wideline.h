// The 20-byte vertex of wide lines and plan fills and their constants: the first two columns of
// the pattern transform, the colour in linear light and the dim value.
#ifndef WIDELINE_H
#define WIDELINE_H

cbuffer WideLineParms : register(b1)
{
    float4 gPatternU;
    float4 gPatternV;
    float4 gLineColour;
    float4 gLineDim; // x: how much to grey the line out
};

Texture2D patternTexture : register(t0);
SamplerState patternSampler : register(s0);

struct WideLineVertex
{
    float3 pos : POSITION;
    float2 uv : UV;
};

float2 PatternUV(float2 uv)
{
    const float4 p = float4(uv, 0, 1);
    return float2(dot(p, gPatternU), dot(p, gPatternV));
}

float4 LineColour(float2 uv)
{
    float4 c = patternTexture.Sample(patternSampler, uv) * gLineColour;
    c.rgb = lerp(c.rgb, float3(0.5, 0.5, 0.5), gLineDim.x * 8);
    return c;
}

// The plan's programs of these items (the shape and line children): colour into the plan's
// colour target, blended by the child's state.
#ifdef WIDELINE_PLAN_PROGRAMS
struct VSOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

VSOut VS(WideLineVertex v)
{
    VSOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
#ifdef WIDELINE_PLAN_GRADIENT
    // Gradient fills: the two vectors take the plan position to the picture.
    const float4 p = float4(v.pos, 1);
    o.uv = float2(dot(p, gPatternU), dot(p, gPatternV));
#else
    o.uv = PatternUV(v.uv);
#endif
    return o;
}

float4 PS(VSOut i) : SV_Target
{
    return LineColour(i.uv);
}
#endif

#endif
