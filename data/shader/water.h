// Shared by the water surfaces: the wave normal from the wave picture and the ripple state, and
// how much a surface reflects at a viewing angle.
#ifndef WATER_H
#define WATER_H

// Two scrolling layers of the wave picture (its red and green hold the slope) plus the ripple
// state's slope, as a tilt of the up normal. amplitude 0 leaves the surface flat.
float3 WaterNormal(Texture2D waves, SamplerState wrap, Texture2D ripples, SamplerState clampSampler,
                   float2 uv, float2 simUv, float amplitude, float frequency, float time)
{
    const float2 a = waves.Sample(wrap, uv * frequency + float2(time * 0.021, time * 0.013)).rg * 2 - 1;
    const float2 b = waves.Sample(wrap, uv * frequency * 1.7 - float2(time * 0.017, time * 0.027)).rg * 2 - 1;
    const float4 r = ripples.Sample(clampSampler, simUv);
    const float2 ripple = float2(ddx(r.r), ddy(r.r)) * 4;
    const float2 tilt = (a + b) * 0.5 * amplitude + ripple;
    return normalize(float3(tilt.x, 1, tilt.y));
}

// Schlick's approximation for water (refractive index 1.33).
float WaterFresnel(float3 normal, float3 toEye)
{
    const float c = saturate(dot(normal, toEye));
    return 0.02 + 0.98 * pow(1 - c, 5);
}

#endif
