// Adds one direction's light to every visible pixel: the pixel is carried into the ray render
// and the nearest surface beyond it along the direction (a mesh fragment of the lists, or the
// ground of the back image) sends its lit colour back; where nothing lies beyond, the sky's
// light arrives. Both are weighted by how much the pixel's normal faces the direction. Alpha
// counts the directions that found the sky, for the occlusion.
#include "utils.h"
#include "giinc.h"
#include "aodist.h"

cbuffer GIAddRayParms : register(b1)
{
    float4x4 gViewToRayClip;
    float3 gRayInView;
    int gRaysDone;
    float3 gRayWorld;
    float gAddRaySpare;
};

Texture2D normals : register(t0);
Texture2D linearDepth : register(t1);
Texture2D back : register(t2);
Texture2D<uint> heads : register(t3);
StructuredBuffer<GINode> nodes : register(t4);
SamplerState clampSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    const int3 p = int3(i.pos.xy, 0);
    const float depth = linearDepth.Load(p).r;
    if (depth <= 0 || depth >= 1)
        return float4(0, 0, 0, 0);
    const float3 normal = normalize(normals.Load(p).xyz * 2 - 1);
    const float facing = saturate(dot(normal, normalize(gRayWorld)));
    if (facing <= 0)
        return float4(0, 0, 0, 0);
    const float4 clip = mul(float4(ViewPositionAt(i.uv, depth), 1), gViewToRayClip);
    const float2 uv = float2(clip.x * 0.5 + 0.5, 0.5 - clip.y * 0.5);
    if (any(uv <= 0) || any(uv >= 1))
        return float4(gAmbientColour * facing, facing);
    const uint2 at = uint2(uv * GI_RAY_SIZE);
    // A surface must lie clearly beyond the pixel, so that the pixel's own surface is not it.
    const float from = clip.z + GI_SELF_DISTANCE;
    float nearest = 2;
    float3 bounced = float3(0, 0, 0);
    uint n = heads.Load(int3(at, 0));
    for (int walked = 0; n != 0 && n <= GI_NODE_CAPACITY && walked < GI_MAX_WALK; ++walked) {
        const GINode node = nodes[n - 1];
        if (node.depth > from && node.depth < nearest) {
            nearest = node.depth;
            bounced = GIUnpackColour(node.colour).rgb;
        }
        n = node.next;
    }
    const float4 ground = back.Load(int3(at, 0));
    if (ground.a > from && ground.a < nearest) {
        nearest = ground.a;
        bounced = ground.rgb;
    }
    if (nearest > 1)
        return float4(gAmbientColour * facing, facing);
    return float4(bounced * facing * GIDistanceFade(nearest - clip.z), 0);
}
