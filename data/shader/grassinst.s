// Draws the generated blades into the G-buffer, lit later like the ground: kind 0 the near
// strips (8 vertices, 18 indices a blade), kind 1 the far quads (4 vertices, 6 indices). The
// vertices are made from the blade records; the pictures' alpha cuts the far clumps out.
#include "utils.h"
#include "meshinc.h"
#include "grass.h"
#include "grassgeom0.h"
#include "grassgeom1.h"

StructuredBuffer<GrassBlade> blades : register(t0);
Texture2D grassPicture : register(t1);
SamplerState anisoClamp : register(s0);

struct GrassOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
    float depth : TEXCOORD1;
    float shade : TEXCOORD2;
    float dim : TEXCOORD3;
};

float Sway(float3 root)
{
    return 0.08 * sin(gTime * 1.7 + root.x * 0.031 + root.z * 0.027) * (0.5 + gWind);
}

GrassOut Finish(float3 world, float3 normal, float2 uv, GrassBlade b)
{
    GrassOut o;
    o.pos = mul(float4(world, 1), gViewProjection);
    o.normal = normal;
    o.uv = uv;
    o.depth = LinearDepth(mul(float4(world, 1), gView).z);
    o.shade = float(b.shadeDim & 0xFFFFu) / 65535.0;
    o.dim = float(b.shadeDim >> 16) / 65535.0;
    return o;
}

GrassOut VS0(uint vertex : SV_VertexID, uint instance : SV_InstanceID)
{
    const GrassBlade b = blades[instance];
    float2 uv;
    float3 normal;
    const float3 world = GrassStripVertex(b, vertex % 8, Sway(b.root), uv, normal);
    return Finish(world, normal, uv, b);
}

GrassOut VS1(uint vertex : SV_VertexID, uint instance : SV_InstanceID)
{
    const GrassBlade b = blades[instance];
    float2 uv;
    float3 normal;
    const float3 world = GrassQuadVertex(b, vertex % 4, gEye, Sway(b.root), uv, normal);
    return Finish(world, normal, uv, b);
}

GBufferOut Blade(GrassOut i, float cut)
{
    float4 colour = grassPicture.Sample(anisoClamp, i.uv);
    // Single-sample targets have no alpha-to-coverage: the blades discard by alpha themselves.
    if (colour.a < cut)
        discard;
    colour.rgb *= (0.8 + 0.4 * i.shade) * (1 - i.dim);
    colour.a = 1;
    return MakeGBuffer(i.depth, colour, i.normal);
}

GBufferOut PS0(GrassOut i)
{
    return Blade(i, 0.5);
}

GBufferOut PS1(GrassOut i)
{
    return Blade(i, 0.5);
}
