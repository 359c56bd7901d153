// Placeholder of GrassInstShader (slot 16): the grass shader loads its programs itself, one
// pair per grass kind ("VS0", "PS0", "VS1", "PS1"); each kind is a mesh surface until then.
#include "utils.h"
#include "meshinc.h"
#include "grass.h"

struct GrassOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float depth : TEXCOORD0;
};

GrassOut GrassVertex(MeshVertex v)
{
    GrassOut o;
    o.pos = mul(float4(v.posU.xyz, 1), gViewProjection);
    o.normal = v.normalV.xyz;
    o.depth = LinearDepth(mul(float4(v.posU.xyz, 1), gView).z);
    return o;
}

GrassOut VS0(MeshVertex v) { return GrassVertex(v); }
GrassOut VS1(MeshVertex v) { return GrassVertex(v); }
GBufferOut PS0(GrassOut i) { return MakeGBuffer(i.depth, float4(0.3, 0.5, 0.2, 1), i.normal); }
GBufferOut PS1(GrassOut i) { return MakeGBuffer(i.depth, float4(0.35, 0.55, 0.2, 1), i.normal); }
