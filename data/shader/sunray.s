// Rays marched from each pixel towards the sun on screen through the open-sky mask, dithered
// per pixel so that few steps give no bands. The march takes point taps through the point
// sampler with the position clamped to the picture: the anisotropic clamp sampler bound beside it
// walks a whole footprint per tap on a software rasteriser, and the blur that follows smooths
// what filtered taps would have; the taps are a fixed count per pixel wherever the sun is.
#include "utils.h"

Texture2D occlusion : register(t0);
Texture2D scene : register(t1);
Texture2D dither : register(t2);
SamplerState pointWrap : register(s0);
SamplerState clampSampler : register(s1);

static const int kSteps = 16;
// Each step fades the light it gathers as 0.94 did over 24 steps: the same falloff along the ray.
static const float kFalloff = 0.9114;

ScreenOut VS(QuadIn i)
{
    ScreenOut o;
    o.pos = float4(i.pos, 1);
    o.uv = i.uv;
    return o;
}

float4 PS(ScreenOut i) : SV_Target
{
    const float4 sun = mul(float4(gEye + gSunDirection * 1000, 1), gViewProjection);
    // A sun behind the camera casts no rays into the picture.
    if (sun.w <= 0)
        return float4(0, 0, 0, 1);
    const float2 sunUv = float2(sun.x / sun.w * 0.5 + 0.5, 0.5 - sun.y / sun.w * 0.5);
    const float2 step = (sunUv - i.uv) / kSteps;
    const float jitter = dither.Sample(pointWrap, i.pos.xy / 4).r;
    float2 uv = i.uv + step * jitter;
    float3 sum = float3(0, 0, 0);
    float weight = 1;
    [loop] for (int k = 0; k < kSteps; ++k) {
        const float2 at = saturate(uv);
        const float open = occlusion.SampleLevel(pointWrap, at, 0).r;
        sum += saturate(scene.SampleLevel(pointWrap, at, 0).rgb) * open * weight;
        weight *= kFalloff;
        uv += step;
    }
    const float facing = saturate(dot(normalize(gSunDirection), normalize(mul(float4(0, 0, 1, 0), gCameraWorld).xyz)));
    return float4(saturate(sum / kSteps * facing), 1);
}
