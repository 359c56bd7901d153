// Shared by the three string-light programs: the constants of a string light and its cord mesh.
// A vertex carries its position (w: the bulb's place on the cord), the bulb's up direction
// (w: 1 on bulb vertices, 0 on the cord) and its effect slot and colour index.
#ifndef STRINGLIGHT_H
#define STRINGLIGHT_H

cbuffer StringLightParms : register(b1)
{
    uint4 gEffect[150];
    float4 gBulbColours[5];
    float3 gTint;
    float gIntensity;
    float2 gBulbFactors;
    int gColourCount;
    int gEffectCount;
    float gAnimating;
    float gPlainBulb;
    float gGlowingBulb;
    float gUnusedString;
};

struct StringVertex
{
    float4 posX : POSX;
    float4 upY : UPY;
    float2 effect : EFFECT;
};

struct StringOut
{
    float4 pos : SV_Position;
    float3 colour : COLOR0;
    float2 uv : TEXCOORD0;
    float bulb : TEXCOORD1;
    float depth : TEXCOORD2;
};

// How bright the bulb of an effect slot is now: the animation's value (0 to 255) while it runs.
float EffectLevel(float slot)
{
    if (gAnimating < 0.5 || gEffectCount <= 0)
        return 1;
    const int i = clamp(int(slot), 0, min(gEffectCount, 150) - 1);
    return gEffect[i].x / 255.0;
}

StringOut StringVS(StringVertex v)
{
    StringOut o;
    o.pos = mul(float4(v.posX.xyz, 1), gViewProjection);
    const int colour = gColourCount > 0 ? clamp(int(v.effect.y), 0, min(gColourCount, 5) - 1) : 0;
    const float3 bulbColour = gColourCount > 0 ? gBulbColours[colour].rgb : float3(1, 1, 1);
    o.colour = bulbColour * gTint * EffectLevel(v.effect.x);
    o.uv = float2(frac(v.posX.w), v.upY.w);
    o.bulb = v.upY.w;
    o.depth = mul(float4(v.posX.xyz, 1), gView).z / (gProjection._43 / (1 - gProjection._33));
    return o;
}

#endif
