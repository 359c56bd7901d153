// The skinned vertex of characters and creatures: the mesh vertex, three weights (the fourth
// makes them whole) of four bones of the part's palette, and up to four morph offsets. The
// palette holds each bone's matrix transposed, four rows a bone, and places the vertex in the
// world itself. kSkinDepth: the depth programs, which read no morphs and find the palette at
// slot 1.
#ifndef SKIN_H
#define SKIN_H

#ifdef kSkinDepth
cbuffer SkinBones : register(b1)
#else
cbuffer SkinBones : register(b2)
#endif
{
    float4 gBoneRows[480];
};

static const uint kSkinBones = 120;

struct SkinVertex
{
    float4 posU : POSITIONU;
    float4 normalV : NORMALV;
    float4 tangent : TANGENT;
    float3 weights : WEIGHTS;
    uint4 bones : BONEINDICES;
#ifndef kSkinDepth
    float3 morph0 : MORPHDELTAS0;
    float3 morph1 : MORPHDELTAS1;
    float3 morph2 : MORPHDELTAS2;
    float3 morph3 : MORPHDELTAS3;
#endif
};

// Bone numbers past the palette move with the first entry, as the bounds do.
float4 BoneMove(uint bone, float4 p)
{
    const uint b = bone < kSkinBones ? bone * 4 : 0;
    return float4(dot(gBoneRows[b], p), dot(gBoneRows[b + 1], p), dot(gBoneRows[b + 2], p), 1);
}

float4 SkinWeights(SkinVertex v)
{
    return float4(v.weights, 1 - (v.weights.x + v.weights.y + v.weights.z));
}

#ifndef kSkinDepth
// The colour programs: the mesh constants and the colour picture, sampled through s0 alone.
#define kSingleSampler 1
#include "meshparms.h"
#include "meshtexture.h"
#endif

// Each morph target moves the vertex by its share of the drawing model's four values (a blink,
// the swings, the breath), so a face moves as the character's values change from frame to frame.
float3 SkinMorphed(SkinVertex v)
{
#ifdef kSkinDepth
    return v.posU.xyz;
#else
    return v.posU.xyz + v.morph0 * gModelVector.x + v.morph1 * gModelVector.y + v.morph2 * gModelVector.z +
           v.morph3 * gModelVector.w;
#endif
}

float4 SkinWorldPosition(SkinVertex v)
{
    const float4 p = float4(SkinMorphed(v), 1);
    const float4 w = SkinWeights(v);
    return BoneMove(v.bones.x, p) * w.x + BoneMove(v.bones.y, p) * w.y + BoneMove(v.bones.z, p) * w.z +
           BoneMove(v.bones.w, p) * w.w;
}

// Directions turn with the bones' rotations alone.
float3 SkinWorldDirection(SkinVertex v, float3 d)
{
    const float4 p = float4(d, 0);
    const float4 w = SkinWeights(v);
    const float3 sum = BoneMove(v.bones.x, p).xyz * w.x + BoneMove(v.bones.y, p).xyz * w.y +
                       BoneMove(v.bones.z, p).xyz * w.z + BoneMove(v.bones.w, p).xyz * w.w;
    return dot(sum, sum) > 1e-12 ? normalize(sum) : float3(0, 1, 0);
}

#ifndef kSkinDepth
struct SkinVSOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
    float3 world : TEXCOORD2;
};

SkinVSOut SkinVS(SkinVertex v, float offset)
{
    SkinVSOut o;
    const float3 n = SkinWorldDirection(v, v.normalV.xyz);
    const float4 worldPos = SkinWorldPosition(v) + float4(n * offset, 0);
    o.pos = mul(worldPos, gViewProjection);
    o.normal = n;
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
    o.depth = LinearDepth(mul(worldPos, gView).z);
    o.world = worldPos.xyz;
    return o;
}

// The G-buffer of a skinned surface, as the mesh programs write it.
GBufferOut SkinGBuffer(SkinVSOut i, float4 c)
{
    GBufferOut o = MakeGBuffer(i.depth, c, i.normal);
    o.materialA.w = gInfoValue;
    return o;
}
#endif

#endif
