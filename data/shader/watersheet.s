// Waterfall sheets and jets: opaque falling water that refracts the scene behind it, foams
// where it falls fast (flow value B) and streams down at flow value A.
#include "utils.h"
#include "water.h"

cbuffer WaterSheetParms : register(b1)
{
    float4 gSheetColour;
    float2 gFlowRecord;
    float gFlowScalar;
    float gFlowB;
    float gFlowA;
    float gSheet0, gSheet1, gSheet2;
};

Texture2D gRefraction : register(t0);
Texture2D gWaveTexture : register(t1);
Texture2D gFoamTexture : register(t2);
TextureCube gProbe : register(t3);
SamplerState gWrap : register(s0);
SamplerState gClamp : register(s1);

struct SheetVertex
{
    float3 pos : POSITION;
    float4 info : INFO;
    float3 normal : NORMAL;
    float2 uv : UV;
};

struct SheetOut
{
    float4 pos : SV_Position;
    float3 world : TEXCOORD0;
    float2 uv : TEXCOORD1;
    float3 normal : TEXCOORD2;
    float4 info : TEXCOORD3;
};

SheetOut VS(SheetVertex v)
{
    SheetOut o;
    o.pos = mul(float4(v.pos, 1), gViewProjection);
    o.world = v.pos;
    o.uv = v.uv - float2(0, gTime * max(gFlowA, 0.1));
    o.normal = v.normal;
    o.info = v.info;
    return o;
}

float4 PS(SheetOut i) : SV_Target0
{
    const float2 screen = i.pos.xy * gScreen.zw;
    const float2 slope = gWaveTexture.Sample(gWrap, i.uv * float2(2, 0.5)).rg * 2 - 1;
    const float3 n = normalize(normalize(i.normal) + float3(slope.x, 0, slope.y) * 0.3);
    const float3 toEye = normalize(gEye - i.world);
    const float3 behind = gRefraction.Sample(gClamp, screen + slope * 0.02).rgb;
    const float3 sky = gProbe.Sample(gWrap, reflect(-toEye, n)).rgb;
    const float foam = gFoamTexture.Sample(gWrap, i.uv * float2(1, 0.5)).a * saturate(gFlowB * 0.25 + gFlowScalar);
    const float3 water = lerp(behind * gSheetColour.rgb, sky * 0.5, WaterFresnel(n, toEye));
    const float3 foamLight = (gSunColour + gAmbientColour) * 0.8;
    return float4(lerp(water, foamLight, foam * i.info.a), 1);
}
