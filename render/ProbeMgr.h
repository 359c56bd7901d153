#pragma once

// The environment cube that reflective and physically based surfaces sample. Until probes are
// captured at the camera, every render gets a default cube by the hour (day, night, sunrise),
// prefiltered for rough reflections when it has the probes' size and mip count; probe-face
// renders get the black cube and catalog previews their own.
#include "core/Vec3.h"

#include <cstdint>
#include <string>

class CubeTexture;
struct RenderContext;
namespace gpu {
class TextureView;
}

class ProbeMgr
{
public:
    // Cube pictures come from the design host's shared cube loader: a missing file gives the
    // default cube; where it gives none there are no environment maps.
    ProbeMgr();
    ~ProbeMgr();
    ProbeMgr(const ProbeMgr&) = delete;
    ProbeMgr& operator=(const ProbeMgr&) = delete;

    // Forgets the last probe: the next capture starts afresh.
    void Release();
    // The cube view for a context (null without a loader); the manager keeps its reference.
    gpu::TextureView* GetEnvironmentMap(const RenderContext& context);
    // A default cube, prefiltered into a new cube when it has the probes' size and mip count;
    // a new reference.
    gpu::TextureView* LoadDefaultMap(const std::wstring& path);
    // The default map of an hour: night 0-5 and 19-23, sunrise 6 and 18, day 7-17.
    static const wchar_t* DefaultMapForHour(float hour);

    int32_t captureState = 0;
    float blendStart = 0;
    int32_t faceSize = 512;
    int32_t mipCount = 10; // of a full chain of the face size
    float settleDeadline = 0;
    Vec3 probePosition = {9999999.0f, 0, 0};
    float probeHour = -1;
    int32_t probeMode = -1;
    float lastDistance = 0;
    // Probes are not captured yet: there is never a previous set.
    bool hasPreviousSet = false;

private:
    gpu::TextureView* FixedCube(gpu::TextureView*& slot, const wchar_t* path);

    gpu::TextureView* m_day = nullptr;
    gpu::TextureView* m_night = nullptr;
    gpu::TextureView* m_sunrise = nullptr;
    gpu::TextureView* m_black = nullptr;
    gpu::TextureView* m_preview = nullptr;
};
