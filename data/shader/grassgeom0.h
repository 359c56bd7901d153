// The near blade: three stacked segments of four vertex pairs (vertex 2j left, 2j + 1 right at
// level j of 3), narrowing to the tip and bending away from its facing as it rises.
#ifndef GRASSGEOM0_H
#define GRASSGEOM0_H

float3 GrassStripVertex(GrassBlade b, uint local, float sway, out float2 uv, out float3 normal)
{
    const uint level = local / 2;
    const float side = (local & 1) ? 0.5 : -0.5;
    const float t = float(level) / 3.0;
    const float3 across = float3(b.facing.y, 0, -b.facing.x);
    const float3 lean = float3(b.facing.x, 0, b.facing.y);
    const float bend = (0.25 + sway) * t * t;
    uv = float2(side + 0.5, 1.0 - t);
    normal = normalize(float3(0, 0.6, 0) + lean * (1.0 - bend));
    return b.root + across * (side * b.width * (1.0 - 0.8 * t)) + lean * (bend * b.height) +
           float3(0, b.height * t * (1.0 - 0.3 * bend), 0);
}

#endif
