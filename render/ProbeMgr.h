#pragma once

// The environment cube that reflective and physically based surfaces sample. Main perspective
// renders get a probe captured at the camera (six faces, mips, prefiltered, cross-faded from
// the previous probe); until one exists, and where compute programs are missing, every render
// gets a default cube by the hour (day, night, sunrise), prefiltered for rough reflections
// when it has the probes' size and mip count; probe-face renders get the black cube and
// catalog previews their own.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "render/RenderTarget.h"

#include <cstdint>
#include <string>

class CubeTexture;
class ProbeSet;
class RenderItems;
struct RenderContext;
namespace gpu {
class Texture2D;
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

    // Forgets the last probe: the next capture starts afresh and completes in one call.
    void Release();
    // Advances the capture for the current render context.
    void Update();
    // One face (0..5) of set into its radiance cube through target, or (face -1) the set's
    // mips and prefilter.
    void RenderFace(ProbeSet* set, const Vec3& position, RenderTarget* target, int face, bool generateMips,
                    bool prefilter);
    // The projection and view of a probe face: a square 90-degree perspective, near 1, far
    // 48,000; the view turned to the face from position.
    static Mat4 FaceProjection();
    static Mat4 FaceView(const Vec3& position, int face);
    // Whether probes and their prefiltering run here: a full device with compute programs.
    static bool ComputeAvailable();
    // The scene the faces draw (null: the program's frame); tests give their own.
    RenderItems* faceItems = nullptr;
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
    RenderTarget captureTarget;
    ProbeSet* previousSet = nullptr;
    ProbeSet* currentSet = nullptr;
    ProbeSet* blendSet = nullptr;
    gpu::Texture2D* outputCube = nullptr;
    gpu::TextureView* outputView = nullptr;
    // Scene renders of the last Update (faces drawn), for tests and the frame statistics.
    int32_t facesRendered = 0;

private:
    gpu::TextureView* FixedCube(gpu::TextureView*& slot, const wchar_t* path);

    gpu::TextureView* m_day = nullptr;
    gpu::TextureView* m_night = nullptr;
    gpu::TextureView* m_sunrise = nullptr;
    gpu::TextureView* m_black = nullptr;
    gpu::TextureView* m_preview = nullptr;
};
