// The mesh vertex and the G-buffer the geometry shaders write.
#ifndef MESHINC_H
#define MESHINC_H

struct MeshVertex
{
    float4 posU : POSITIONU;
    float4 normalV : NORMALV;
    float4 tangent : TANGENT;
};

// The mesh vertex with one instance record of the mesh queue: the world matrix transposed (its
// columns), the rows of the inverse of its upper 3 x 3 and the information bytes.
struct MeshInstanceVertex
{
    float4 posU : POSITIONU;
    float4 normalV : NORMALV;
    float4 tangent : TANGENT;
    float4 world0 : IWORLD0;
    float4 world1 : IWORLD1;
    float4 world2 : IWORLD2;
    float4 world3 : IWORLD3;
    float3 inverse0 : IWORLDIT0;
    float3 inverse1 : IWORLDIT1;
    float3 inverse2 : IWORLDIT2;
    float4 info : INFO;
};

float4 InstanceWorldPosition(MeshInstanceVertex v)
{
    const float4 p = float4(v.posU.xyz, 1);
    return float4(dot(v.world0, p), dot(v.world1, p), dot(v.world2, p), dot(v.world3, p));
}

float3 InstanceWorldNormal(MeshInstanceVertex v)
{
    const float3 n = v.normalV.xyz;
    return float3(dot(v.inverse0, n), dot(v.inverse1, n), dot(v.inverse2, n));
}

// Render targets 0 to 4 in the order the target set binds them.
struct GBufferOut
{
    float linearDepth : SV_Target0;
    float4 colour : SV_Target1;
    float4 normal : SV_Target2;
    float4 materialA : SV_Target3;
    float4 materialB : SV_Target4;
};

// View depth as a fraction of the far plane (1 is the cleared background), from the
// perspective projection's depth terms: far = P43 / (1 - P33).
float LinearDepth(float viewZ)
{
    const float far = gProjection._43 / (1 - gProjection._33);
    return viewZ / far;
}

GBufferOut MakeGBuffer(float depth, float4 colour, float3 normal)
{
    GBufferOut o;
    o.linearDepth = depth;
    o.colour = colour;
    o.normal = float4(normalize(normal) * 0.5 + 0.5, 0);
    o.materialA = float4(0, 0, 0, 0);
    o.materialB = float4(0, 0, 1, 0);
    return o;
}

#endif
