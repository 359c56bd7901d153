// Shared by the three string-light programs: the constants of a string light and its bulb
// quads. A vertex carries the bulb's centre (w: the corner's u), the bulb's axis (w: the corner's
// v) and its colour group and effect time offset.
#ifndef STRINGLIGHT_H
#define STRINGLIGHT_H

cbuffer StringLightParms : register(b1)
{
    float4 gEffect[150];
    float4 gBulbColours[5];
    float3 gTint;
    float gSpeed;
    float2 gBulbSize;
    int gColourCount;
    int gEffectCount;
    float gSmooth;
    float gLitFactor;
    float gIdleFactor;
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

// The bulb's step of the effect table now: ten steps a second at speed 1, shifted by the
// bulb's own time offset; smooth effects blend towards the next step.
float EffectLevel(float timeOffset)
{
    const int n = min(gEffectCount, 150);
    if (n <= 0)
        return 1;
    const float phase = (timeOffset + gSpeed * (gSimTime + 100)) * 10;
    const float k = floor(phase);
    const float f = phase - k;
    const int j = clamp(int(k - floor(k / n) * n), 0, n - 1);
    const float a = gEffect[j].x;
    const float b = gEffect[(j + 1) % n].x;
    return gSmooth > 0.5 ? lerp(a, b, f) : a;
}

StringOut StringVS(StringVertex v)
{
    StringOut o;
    const float3 centre = v.posX.xyz;
    const float2 corner = float2(v.posX.w, v.upY.w);
    const float3 axis = v.upY.xyz;
    float3 worldPos;
    if (kBulb > 0.5) {
        // A body hangs along its axis and turns about it towards the eye; a drip tube's axis is
        // as long as the tube is against its type's body.
        const float len = length(axis);
        const float3 along = len > 1e-5 ? axis / len : float3(0, -1, 0);
        float3 across = cross(along, gEye - centre);
        across = length(across) > 1e-5 ? normalize(across) : float3(1, 0, 0);
        worldPos = centre + across * (corner.x * gBulbSize.x) + along * (corner.y * gBulbSize.y * max(len, 1e-5));
    } else {
        const float3 right = float3(gView._11, gView._21, gView._31);
        const float3 up = float3(gView._12, gView._22, gView._32);
        worldPos = centre + (right * corner.x + up * corner.y) * gBulbSize.x;
    }
    o.pos = mul(float4(worldPos, 1), gViewProjection);
    const int count = clamp(gColourCount, 0, 5);
    const int group = count > 0 ? clamp(int(v.effect.x) % count, 0, count - 1) : 0;
    const float3 bulbColour = count > 0 ? gBulbColours[group].rgb : float3(1, 1, 1);
    o.colour = bulbColour * gTint;
    o.uv = corner + 0.5;
    o.bulb = gLitFactor * EffectLevel(v.effect.y) + gIdleFactor;
    o.depth = mul(float4(worldPos, 1), gView).z / (gProjection._43 / (1 - gProjection._33));
    return o;
}

#endif
