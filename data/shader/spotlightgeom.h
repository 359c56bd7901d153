// The spot pyramid: apex at the light, base on the far plane of its frustum.
#ifndef SPOTLIGHTGEOM_H
#define SPOTLIGHTGEOM_H

float4 SpotVolumePosition(float3 unit, float4x4 inverseViewProjection, float3 position)
{
    if (unit.z <= 0)
        return mul(float4(position, 1), gViewProjection);
    float4 world = mul(float4(unit.xy, 1, 1), inverseViewProjection);
    world /= world.w;
    return mul(float4(world.xyz, 1), gViewProjection);
}

#endif
