// The design's meshes into a ray render's fragment lists: each fragment appended to its texel's
// list with the material's colour and the surface's normal; cut-outs leave no fragment.
#include "utils.h"
#define GI_WRITER
#include "giinc.h"
#define kSingleSampler 1
#include "meshinc.h"
#include "meshtexture.h"

struct MeshGIOut
{
    float4 pos : SV_Position;
    float3 normal : NORMAL;
    float2 uv : TEXCOORD0;
};

MeshGIOut VS(MeshInstanceVertex v)
{
    MeshGIOut o;
    o.pos = mul(InstanceWorldPosition(v), gViewProjection);
    o.normal = InstanceWorldNormal(v);
    o.uv = MaterialUV(v.posU.w, v.normalV.w);
    return o;
}

void PS(MeshGIOut i)
{
    const float4 picture = SampleMaterial(gColourTexture, i.uv);
    if (picture.a < kAlphaCutoff)
        return;
    GIAppend(uint2(i.pos.xy), i.pos.z, float4(picture.rgb * gColour.rgb, 1), i.normal);
}
