// The fragment lists of the illumination's ray renders. Every texel of the 1024 x 1024 ray image
// heads a list of the surfaces along its line: the head texel holds node index + 1 (0: empty),
// each node links the one added before it. Nodes come from the counter of u0 and the buffer
// holds a fixed number of them: fragments beyond it are dropped, never written.
#ifndef GIINC_H
#define GIINC_H

#define GI_NODE_CAPACITY 4194304
#define GI_RAY_SIZE 1024
// A walk gives up after this many nodes, so a list that somehow loops cannot hang the GPU.
#define GI_MAX_WALK 64

struct GINode
{
    uint colour; // RGBA8: lit colour once the sun pass ran, the surface's albedo before it
    float depth; // clip depth along the ray (0 nearest the ray's start)
    uint next;   // index + 1 of the next node, 0 at the end
    uint normal; // world normal, each component * 0.5 + 0.5 in 8 bits; the top byte 1 once lit
};

uint GIPackColour(float4 c)
{
    const uint4 b = uint4(saturate(c) * 255 + 0.5);
    return b.x | (b.y << 8) | (b.z << 16) | (b.w << 24);
}

float4 GIUnpackColour(uint v)
{
    return float4(v & 255, (v >> 8) & 255, (v >> 16) & 255, v >> 24) / 255;
}

uint GIPackNormal(float3 n)
{
    return GIPackColour(float4(normalize(n) * 0.5 + 0.5, 0)) & 0xFFFFFF;
}

float3 GIUnpackNormal(uint v)
{
    return normalize(GIUnpackColour(v).xyz * 2 - 1);
}

#ifdef GI_WRITER
RWStructuredBuffer<uint> giCounter : register(u0);
RWTexture2D<uint> giHeads : register(u1);
RWStructuredBuffer<GINode> giNodes : register(u2);

// Adds one fragment to the list of texel at.
void GIAppend(uint2 at, float depth, float4 albedo, float3 normal)
{
    if (any(at >= GI_RAY_SIZE))
        return;
    const uint n = giCounter.IncrementCounter();
    // The buffer itself must stay in the program for its counter to keep its register.
    if (n == 0xFFFFFFFF)
        giCounter[0] = n;
    if (n >= GI_NODE_CAPACITY)
        return;
    uint previous;
    InterlockedExchange(giHeads[at], n + 1, previous);
    GINode node;
    node.colour = GIPackColour(albedo);
    node.depth = depth;
    node.next = previous;
    node.normal = GIPackNormal(normal);
    giNodes[n] = node;
}
#endif

#endif
