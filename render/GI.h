#pragma once

// The global-illumination accumulation of perspective renders: many orthographic ray renders
// along directions spread over the sphere, each lit and added into a floating-point sum that
// is resolved, blurred and blended into the sun pass with a weight that grows as it completes.
// Reset restarts it whenever what it saw changed.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "render/RenderTarget.h"

#include <cstdint>
#include <vector>

class RenderProgress;
namespace gpu {
class Buffer;
}

// The constant blocks the GI passes upload, laid out as their programs read them.
struct GIAddRayParms
{
    float mainViewToDirClip[16]; // transposed
    float dirInView[3];
    int32_t samplesDone;
    float direction[3];
    uint32_t unused;
};
static_assert(sizeof(GIAddRayParms) == 96);

struct GISunLightParms
{
    float dirViewProjection[16]; // transposed
    float direction[3];
    uint32_t unused;
};
static_assert(sizeof(GISunLightParms) == 80);

struct GIBlurParms
{
    float step[2];
    uint32_t unused[2];
};
static_assert(sizeof(GIBlurParms) == 16);

class GI
{
public:
    // The fragment lists of one ray render: nodes of 16 bytes, and the square they cover.
    static constexpr uint32_t kNodeCount = 4194304;
    static constexpr uint32_t kNodeBytes = 16;
    static constexpr int32_t kRayImageSize = 1024;
    // Directions traced per interactive frame.
    static constexpr int32_t kBatch = 8;
    // The longest the waiting path waits for one pass before it takes the GPU for lost.
    static constexpr uint32_t kWaitMs = 10000;

    GI();
    ~GI();
    GI(const GI&) = delete;
    GI& operator=(const GI&) = delete;

    void CreateResources();
    void ReleaseResources();
    void ReleaseScreenTargets();
    void MakeDirections(int32_t n);
    void Reset();
    void Update(RenderProgress* progress);

    // The direction count of a "GIQual" value: 0 (and unknown values) 256, 1 512, 2 1024,
    // 3 2048; four times as many for movie frames and pictures (lighting modes 2 and 3).
    static int32_t DirectionCount(int giQual, int32_t lightingMode);
    // What the resolve multiplies the sum by.
    static float ResolveScale(int32_t sampleTarget);

    gpu::Buffer* fragmentCounter = nullptr;
    gpu::Buffer* fragmentNodes = nullptr;
    TargetTexture headIndex; // R32 uint, 1024 x 1024
    gpu::TextureView* headIndexUav = nullptr;
    TargetTexture directionColor; // R8G8B8A8 sRGB, 1024 x 1024
    TargetTexture accumTarget;    // R32G32B32A32 float, screen size
    TargetTexture resultTarget;   // R8G8B8A8 sRGB, screen size
    Mat4 dirClipToWorld = kIdentityMatrix;
    Mat4 mainViewToDirClip = kIdentityMatrix;
    Mat4 dirClipToMainView = kIdentityMatrix;
    Mat4 dirView = kIdentityMatrix;
    Vec3 dirInView = {0, 0, 1};
    Vec3 direction = {0, 0, 1};
    int32_t screenSize[2] = {1, 1};
    Mat4 viewSnapshot = kIdentityMatrix;
    float resetTime = -1;
    float progressWeight = 0;
    int32_t frameStamp = 0;
    std::vector<Vec3> directions;
    int32_t samplesDone = 0;
    int32_t sampleTarget = 0;
    int32_t directionCapacity = 0;
    // Directions traced by the last Update (what the loop did, for the frame's statistics).
    int32_t lastBatchTraced = 0;

private:
    // The waiting path's wait after a GPU pass; false when the GPU is lost or stopped answering.
    bool Wait(bool waiting);
};
