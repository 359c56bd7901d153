// The room behind a door, window or wall light: the opening's mesh into the G-buffer, its
// colour taken from the facade cube along the view ray in the facade's own space, so the room
// seems to lie behind the glass and shifts with the eye.
#include "utils.h"
#include "meshinc.h"

cbuffer FacadeMaterial : register(b1)
{
    float4 gMaterialRows[6];
};

cbuffer FacadeMatrices : register(b2)
{
    float4x4 gWorld;
    float4x4 gFacade;
};

TextureCube gRoom : register(t0);
SamplerState gLinearWrap : register(s0);

struct VSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float3 world : TEXCOORD0;
    float depth : TEXCOORD1;
};

VSOut VS(MeshVertex v)
{
    VSOut o;
    const float4 worldPos = mul(float4(v.posU.xyz, 1), gWorld);
    o.pos = mul(worldPos, gViewProjection);
    o.normal = mul(float4(v.normalV.xyz, 0), gWorld).xyz;
    o.world = worldPos.xyz;
    o.depth = LinearDepth(mul(worldPos, gView).z);
    return o;
}

GBufferOut PS(VSOut i)
{
    // The room is the unit cube of facade space around the opening: the ray from the eye
    // through this pixel, carried on to the cube's far walls, picks the cube's texel.
    const float3 at = mul(float4(i.world, 1), gFacade).xyz;
    float3 ray = mul(float4(i.world - gEye, 0), gFacade).xyz;
    ray = ray / max(length(ray), 1e-5);
    const float3 toWall = (sign(ray) - at) / (abs(ray) < 1e-5 ? 1e-5 : ray);
    const float t = min(min(abs(toWall.x), abs(toWall.y)), abs(toWall.z));
    const float3 room = gRoom.Sample(gLinearWrap, at + ray * t).rgb;
    // The room carries its own light (the cube is the room by day or lit at night): the sun
    // and sky light it no further than any wall, and the emissive channel keeps it seen after dark.
    GBufferOut o = MakeGBuffer(i.depth, float4(room * gMaterialRows[2].rgb, 1), i.normal);
    o.materialB.w = 1;
    return o;
}
