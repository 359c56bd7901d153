#pragma once

#include <cstdint>

// The lighting values of one render, in the order the view fills them: hour, the sun and
// ambient light colours, sun angles (radians), fog, vignette, focus, the render mode, the
// feature flags and the colour settings.
struct LightingRecord
{
    float hour = 9.0f;
    float sunColour[3] = {1, 1, 1};
    float ambientColour[3] = {1, 1, 1};
    // The hour's exposure and the fifth value of its time-of-day preset line, interpolated
    // between hours; the tone mapping reads both.
    float intensities[2] = {1, 0};
    float sunElevation = 0;
    float sunAzimuth = 0;
    float fogStart = 0, fogDensity = 0, fogAmount = 0, fogHeight = 0;
    float fogColour[3] = {0, 0, 0};
    float vignetteSize = 0, vignetteIntensity = 0;
    float vignetteColour[3] = {0, 0, 0};
    float focusStart = 0, focusRange = 0, focusBlur = 0;
    // 0 design view, 1 walkthrough, 2 movie frame, 3 screenshot, 4 preview without global
    // illumination.
    int32_t mode = 0;
    // 0x100 sun shadows, 0x2 mirror reflections; the shaders read the others.
    uint32_t featureFlags = 0xFFFFFFFFu;
    int32_t colourSettings[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 6500};

    // The record the device gives its default context.
    static LightingRecord DeviceDefault()
    {
        LightingRecord r;
        for (float& c : r.ambientColour)
            c = 0;
        r.sunElevation = 0.6108652f;
        r.sunAzimuth = 1.5707964f;
        return r;
    }
};

// Screenshots and movie frames hand the record on as it stands: 38 values of 32 bits.
static_assert(sizeof(LightingRecord) == 38 * 4);
