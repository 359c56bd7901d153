// Lights the fragments of a ray render where they lie: each node's albedo becomes the colour the
// sun and the sky give it, with the sun's shadow from the four cascades. The texel's list is
// walked in place; a lit node is marked, so a second run over the same lists lights nothing twice.
#include "utils.h"
#include "sunshadow.h"
#include "giinc.h"
#include "pbr.h"

cbuffer GISunLightParms : register(b2)
{
    float4x4 gRayViewProjection;
    float3 gRayDirection;
    float gRaySpare;
};

RWStructuredBuffer<GINode> nodes : register(u0);
Texture2D<uint> heads : register(t0);
Texture2D cascade0 : register(t1);
Texture2D cascade1 : register(t2);
Texture2D cascade2 : register(t3);
Texture2D cascade3 : register(t4);
SamplerComparisonState shadowSampler : register(s0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

// The world position of ray-image texel at, at clip depth z: the ray render's camera is the
// current view, so its inverse projection and camera matrix undo it.
float3 GIWorldAt(float2 at, float z)
{
    const float2 ndc = float2(at.x / GI_RAY_SIZE * 2 - 1, 1 - at.y / GI_RAY_SIZE * 2);
    float4 view = mul(float4(ndc, z, 1), gInverseProjection);
    view /= view.w;
    return mul(float4(view.xyz, 1), gCameraWorld).xyz;
}

void PS(ScreenOut i)
{
    const uint2 at = uint2(i.pos.xy);
    uint n = heads.Load(int3(at, 0));
    for (int walked = 0; n != 0 && n <= GI_NODE_CAPACITY && walked < GI_MAX_WALK; ++walked) {
        GINode node = nodes[n - 1];
        if ((node.normal >> 24) == 0) {
            const float3 normal = GIUnpackNormal(node.normal);
            const float4 albedo = GIUnpackColour(node.colour);
            const float3 world = GIWorldAt(float2(at) + 0.5, node.depth);
            const float sun = saturate(dot(normal, normalize(gSunDirection))) *
                              SunShadowAt(world, cascade0, cascade1, cascade2, cascade3, shadowSampler);
            const float sky = 0.6 + 0.4 * normal.y;
            const float3 lit = albedo.rgb * (gSunColour * sun + gAmbientColour * sky);
            node.colour = GIPackColour(float4(lit, albedo.a));
            node.normal |= 1u << 24;
            nodes[n - 1] = node;
        }
        n = node.next;
    }
}
