// One step of the metering reduction: each group folds 32 x 32 texels into one, the mean of the
// log luminance (red) and the maximum luminance (green). The last step, whose one group covers
// the whole input, writes the mean luminance itself (the geometric mean). A group is one row of
// 32 threads, each walking a column of its block: few threads and one barrier keep the pass cheap
// on software rasterisers too.
Texture2D<float2> source : register(t0);
RWTexture2D<float2> result : register(u0);

groupshared float2 gColumns[32];

[numthreads(32, 1, 1)]
void CS(uint3 group : SV_GroupID, uint3 local : SV_GroupThreadID)
{
    uint width, height;
    source.GetDimensions(width, height);
    const uint x = group.x * 32 + local.x;
    const uint top = group.y * 32;
    float2 column = float2(0, 0);
    for (uint y = top; y < min(top + 32, height); ++y) {
        float2 v = x < width ? source.Load(int3(x, y, 0)) : float2(0, 0);
        if (any(isnan(v)))
            v = float2(log(1e-4), 0);
        column = float2(column.x + v.x, max(column.y, v.y));
    }
    gColumns[local.x] = column;
    GroupMemoryBarrierWithGroupSync();
    if (local.x == 0) {
        float2 block = float2(0, 0);
        for (uint i = 0; i < 32; ++i)
            block = float2(block.x + gColumns[i].x, max(block.y, gColumns[i].y));
        // The texels of this group inside the input: the mean is over those alone.
        const float count = float(min(width - min(group.x * 32, width), 32u) * min(height - min(top, height), 32u));
        const float meanLog = block.x / max(count, 1);
        const bool last = width <= 32 && height <= 32;
        result[group.xy] = float2(last ? exp(meanLog) : meanLog, block.y);
    }
}
