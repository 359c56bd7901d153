#pragma once

// The snow's depth map: the design seen straight down from 7200 in above the camera, 6144 x 6144
// in around it, which tells the snow passes what lies open to the sky.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"

namespace gpu {
class Texture2D;
class TextureView;
}
struct RenderContext;
class SnowEffect;

class SnowMap
{
public:
    static constexpr int kSize = 1024;
    static constexpr float kHeight = 7200, kDepth = 14400, kHalfWidth = 3072, kSnap = 6, kMoveToRebuild = 120;

    SnowMap();
    ~SnowMap();
    SnowMap(const SnowMap&) = delete;
    SnowMap& operator=(const SnowMap&) = delete;

    // The application's map, made with the shaders; null before.
    static SnowMap* Current();
    static void SetCurrent(SnowMap* map);

    // Keeps the map and the falling snow in line with the snow settings and the camera of the
    // context: no snow level, neither; no snowfall, no flakes.
    void Update(const RenderContext& context, int snowLevel, int snowfall);
    // The design's falling snow while it exists.
    SnowEffect* ResolveEffect() const;
    void ReleaseEffect();
    // Whether the map must be drawn again for a camera at that position in a render of the mode.
    bool NeedsBuild(const Vec3& camera, int renderMode) const;
    // Draws the map about the camera.
    void Build(const Vec3& camera);
    void Release();
    // A coordinate snapped to the map's 6-inch grid, truncated toward zero.
    static float Snap(float v);

    Vec3 centre = {9999999, 9999999, 9999999};
    bool rebuild = true;
    Mat4 projection;
    Mat4 worldToMap = kIdentityMatrix;
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* depthView = nullptr;
    gpu::TextureView* resourceView = nullptr;
    ObjectHandle snowEffect;
};
