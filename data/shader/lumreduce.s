// One step of the metering reduction: each group of 32 x 32 threads folds 32 x 32 texels into
// one, the mean of the log luminance (red) and the maximum luminance (green). The last step,
// whose one group covers the whole input, writes the mean luminance itself (the geometric mean).
Texture2D<float2> source : register(t0);
RWTexture2D<float2> result : register(u0);

groupshared float2 gFold[1024];

[numthreads(32, 32, 1)]
void CS(uint3 group : SV_GroupID, uint3 local : SV_GroupThreadID, uint index : SV_GroupIndex)
{
    uint width, height;
    source.GetDimensions(width, height);
    const uint2 p = group.xy * 32 + local.xy;
    const bool inside = p.x < width && p.y < height;
    float2 v = inside ? source.Load(int3(p, 0)) : float2(0, 0);
    if (any(isnan(v)))
        v = float2(log(1e-4), 0);
    gFold[index] = v;
    // How many texels of this group lie inside the input: the mean is over those alone.
    const float count = float(min(width - min(group.x * 32, width), 32u) * min(height - min(group.y * 32, height), 32u));
    GroupMemoryBarrierWithGroupSync();
    [unroll] for (uint step = 512; step > 0; step >>= 1) {
        if (index < step) {
            const float2 a = gFold[index];
            const float2 b = gFold[index + step];
            gFold[index] = float2(a.x + b.x, max(a.y, b.y));
        }
        GroupMemoryBarrierWithGroupSync();
    }
    if (index == 0) {
        const float meanLog = gFold[0].x / max(count, 1);
        const bool last = width <= 32 && height <= 32;
        result[group.xy] = float2(last ? exp(meanLog) : meanLog, gFold[0].y);
    }
}
