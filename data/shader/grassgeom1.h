// The far blades: one quad of a clump's picture (vertex 0 left, 1 right at the root, 2 and 3 at
// the top), turned towards the camera.
#ifndef GRASSGEOM1_H
#define GRASSGEOM1_H

float3 GrassQuadVertex(GrassBlade b, uint local, float3 eye, float sway, out float2 uv, out float3 normal)
{
    const uint level = local / 2;
    const float side = (local & 1) ? 0.5 : -0.5;
    float3 toEye = eye - b.root;
    toEye.y = 0;
    const float3 facing = dot(toEye, toEye) > 1e-6 ? normalize(toEye) : float3(b.facing.x, 0, b.facing.y);
    const float3 across = float3(facing.z, 0, -facing.x);
    const float top = float(level);
    uv = float2(side + 0.5, 1.0 - top);
    normal = normalize(float3(0, 0.7, 0) + facing * 0.7);
    // A clump is wider than one blade: several blades of the picture side by side.
    return b.root + across * (side * b.width * 6.0) + float3(sway * b.height * top, b.height * top, 0);
}

#endif
