// The open sky of the picture at half size: 1 where nothing was drawn, 0 over the design.
#include "utils.h"

Texture2D linearDepth : register(t0);

ScreenOut VS(uint id : SV_VertexID)
{
    return ScreenTriangle(id);
}

float4 PS(ScreenOut i) : SV_Target
{
    float w, h;
    linearDepth.GetDimensions(w, h);
    // Each half-size pixel looks at its four full-size pixels.
    const int2 p = int2(i.pos.xy) * 2;
    float open = 0;
    [unroll] for (int k = 0; k < 4; ++k) {
        const int2 q = min(p + int2(k & 1, k >> 1), int2(w, h) - 1);
        open += linearDepth.Load(int3(q, 0)).r >= 0.999 ? 0.25 : 0;
    }
    return float4(open, open, open, 1);
}
