// Flattens the ground's lists of a ray render into the back image: per texel the lit colour of
// the ground fragment nearest the ray's start, with its clip depth in alpha (0: no ground).
#include "utils.h"
#include "giinc.h"

Texture2D<uint> heads : register(t0);
StructuredBuffer<GINode> nodes : register(t1);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    uint n = heads.Load(int3(i.pos.xy, 0));
    float4 nearest = float4(0, 0, 0, 0);
    float depth = 2;
    for (int walked = 0; n != 0 && n <= GI_NODE_CAPACITY && walked < GI_MAX_WALK; ++walked) {
        const GINode node = nodes[n - 1];
        if (node.depth < depth && node.depth > 0) {
            depth = node.depth;
            nearest = float4(GIUnpackColour(node.colour).rgb, saturate(node.depth));
        }
        n = node.next;
    }
    return nearest;
}
