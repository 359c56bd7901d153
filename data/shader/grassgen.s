// Grows one clump per visible map texel that wants grass: near the eye a strip blade, further
// away a quad, thinning out with distance; nothing where a blocker lies, outside the camera's
// view or beyond a buffer's capacity. Drawn over the map's scissor rectangle with no target.
#include "utils.h"
#include "grass.h"
#include "grassgeom0.h"
#include "grassgeom1.h"
#include "random.h"

cbuffer GrassGenParms : register(b1)
{
    float4x4 gMapToWorld;
    float4x4 gCameraViewProjection;
    float3 gGrassEye;
    float gGenSpare0;
};

Texture2D<float4> grassMap : register(t0);
Texture2D<float4> blockerMask : register(t1);
SamplerState pointClamp : register(s0);
SamplerState anisoClamp : register(s1);

RWStructuredBuffer<GrassBlade> strips : register(u0);
RWStructuredBuffer<GrassBlade> quads : register(u1);
RWStructuredBuffer<uint> stripCounter : register(u2);
RWStructuredBuffer<uint> quadCounter : register(u3);

struct GenOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

GenOut VS(QuadIn v)
{
    GenOut o;
    o.pos = float4(v.pos.xy, 0, 1);
    o.uv = v.uv;
    return o;
}

bool Visible(float3 p, float height)
{
    const float4 a = mul(float4(p, 1), gCameraViewProjection);
    const float4 b = mul(float4(p + float3(0, height, 0), 1), gCameraViewProjection);
    // Either end inside the view volume, with a margin for the blade's width.
    const float m = 1.1;
    const bool inA = a.w > 0 && abs(a.x) <= m * a.w && abs(a.y) <= m * a.w && a.z >= 0 && a.z <= a.w;
    const bool inB = b.w > 0 && abs(b.x) <= m * b.w && abs(b.y) <= m * b.w && b.z >= 0 && b.z <= b.w;
    return inA || inB;
}

uint NextStrip()
{
#if kParallels
    uint i;
    InterlockedAdd(stripCounter[0], 1, i);
    return i;
#else
    return strips.IncrementCounter();
#endif
}

uint NextQuad()
{
#if kParallels
    uint i;
    InterlockedAdd(quadCounter[0], 1, i);
    return i;
#else
    return quads.IncrementCounter();
#endif
}

void PS(GenOut i)
{
    const uint2 texel = uint2(i.pos.xy);
    const float4 cell = grassMap.Load(int3(texel, 0));
    const uint kind = uint(cell.GRASS_MAP_KIND + 0.5);
    if (cell.GRASS_MAP_PAINTED < 0.5 || kind == 0 || kind > 15)
        return;
    if (blockerMask.Load(int3(texel, 0)).r < 0.5)
        return;
    // The texel's centre on the map's -1..1 square (rows run from +1 at the top), jittered
    // within the texel.
    const float size = 1024.0;
    const float2 jitter = float2(GrassRandom(texel, 1), GrassRandom(texel, 2)) - 0.5;
    const float2 uv = (float2(texel) + 0.5 + jitter) / size;
    const float4 ground = mul(float4(uv.x * 2 - 1, 1 - uv.y * 2, 0, 1), gMapToWorld);
    const float3 root = float3(ground.x, cell.GRASS_MAP_HEIGHT, ground.z);
    const float height = GrassKindHeight(kind) * (0.7 + 0.6 * GrassRandom(texel, 3));
    if (!Visible(root, height))
        return;
    const float distance = length(root - gGrassEye);
    GrassBlade b;
    b.root = root;
    b.height = height;
    const float angle = GrassRandom(texel, 4) * 6.2831853;
    b.facing = float2(cos(angle), sin(angle));
    b.width = GrassKindWidth(kind);
    b.shadeDim = uint(GrassRandom(texel, 5) * 65535.0) | (uint(saturate(cell.GRASS_MAP_DIM) * 65535.0) << 16);
    if (distance < GRASS_NEAR_DISTANCE) {
        const uint n = NextStrip();
        if (n < GRASS_STRIP_CAPACITY)
            strips[n] = b;
        return;
    }
    const float keep = distance < GRASS_THIN_DISTANCE ? 1.0 : (GRASS_THIN_DISTANCE / distance) * (GRASS_THIN_DISTANCE / distance);
    if (GrassRandom(texel, 6) >= keep)
        return;
    // A far clump stands for the blades the thinning left out: it grows with the distance.
    b.width *= 1.0 / sqrt(keep);
    const uint n = NextQuad();
    if (n < GRASS_QUAD_CAPACITY)
        quads[n] = b;
}
