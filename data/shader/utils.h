// Shared by every shader: the per-view constants (slot 0) and the full-screen triangle.
#ifndef UTILS_H
#define UTILS_H

// Matrices arrive transposed, so mul(row vector, matrix) applies them as the renderer does.
cbuffer PerView : register(b0)
{
    float4x4 gView;
    float4x4 gProjection;
    float4x4 gViewProjection;
    float4x4 gInverseProjection;
    float4x4 gCameraWorld;
    float4x4 gSunMatrix;
    float4 gScreen; // width, height, 1 / width, 1 / height
    float3 gEye;
    float gSunElevation;
    float3 gWallColour;
    float gSunAzimuth;
    float3 gSunDirection; // towards the sun
    float gHalf;
    float3 gSunColour;
    float gPresentScale;
    float3 gAmbientColour;
    float gSpare0;
    float3 gLightSum;
    float gOcclusionStrength;
    float gMirrorRender;
    float gProbeRender;
    float gTime;
    float gSpare1;
    float4 gFog; // start, density, amount, height
    float3 gFogColour;
    float gWind;
    float2 gVignette; // size, intensity
    float gOfflineRender;
    float gSettingsFlag;
    float3 gVignetteColour;
    float gTime2;
    float3 gHourLight;
    float gSimTime;
    float3 gPlanLight; // the plan views' light colour: white, or the photo program's preset
    float gSpare2;
    float3 gRootEye;
    float gSpare3;
};

struct ScreenOut
{
    float4 pos : SV_Position;
    float2 uv : TEXCOORD0;
};

// Where the plan's light comes from: the view's sun direction, straight up (as the design
// program's plan views have it) for a render that was given no lighting.
float3 PlanLightDirection()
{
    return dot(gSunDirection, gSunDirection) > 1e-8 ? normalize(gSunDirection) : float3(0, 1, 0);
}

// The screen quad's vertices.
struct QuadIn
{
    float3 pos : POSITION;
    float2 uv : TEXCOORD;
};

// One triangle that covers the screen: vertex 0 top left, 1 far right, 2 far below.
ScreenOut ScreenTriangle(uint id)
{
    ScreenOut o;
    o.uv = float2((id << 1) & 2, id & 2);
    o.pos = float4(o.uv * float2(2, -2) + float2(-1, 1), 0, 1);
    return o;
}

// The view-space position of a pixel from its linear depth (a fraction of the far plane).
float3 ViewPositionAt(float2 uv, float linearDepth)
{
    const float4 clip = float4(uv.x * 2 - 1, 1 - uv.y * 2, 1, 1);
    float4 ray = mul(clip, gInverseProjection);
    ray.xyz /= ray.w;
    const float far = gProjection._43 / (1 - gProjection._33);
    return ray.xyz * (linearDepth * far / ray.z);
}

// A picture of any size read at a screen position, filtered between its four nearest texels by
// hand: a bound anisotropic sampler walks a footprint per tap on a software rasteriser.
float3 LoadFiltered(Texture2D picture, float2 uv)
{
    float width, height;
    picture.GetDimensions(width, height);
    const float2 at = uv * float2(width, height) - 0.5;
    const float2 f = at - floor(at);
    const int2 last = int2(width, height) - 1;
    const int2 q = int2(floor(at));
    const int2 a = clamp(q, int2(0, 0), last), b = clamp(q + 1, int2(0, 0), last);
    return lerp(lerp(picture.Load(int3(a, 0)).rgb, picture.Load(int3(b.x, a.y, 0)).rgb, f.x),
                lerp(picture.Load(int3(a.x, b.y, 0)).rgb, picture.Load(int3(b, 0)).rgb, f.x), f.y);
}

float Luminance(float3 c)
{
    return dot(c, float3(0.2126, 0.7152, 0.0722));
}

#endif
