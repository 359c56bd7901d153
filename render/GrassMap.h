#pragma once

// The grass map of the perspective views' 3D grass: a 2,560-inch square of the design around the
// camera, seen from 7,200 inches straight above into a 1024 x 1024 map of what grass grows where
// (and where objects keep it away), and the two blade buffers the generation pass fills from the
// part of the map the camera sees. The map follows the camera in steps of 120 inches; blades
// follow every change of the view. One for the program, made after the device.
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <cstdint>

namespace gpu {
class Buffer;
class Texture2D;
class TextureView;
} // namespace gpu

struct RenderContext;

class GrassMap
{
public:
    static constexpr uint32_t kMapSize = 1024;
    static constexpr float kHalfSide = 1280.0f;
    static constexpr float kCameraHeight = 7200.0f;
    static constexpr float kDepthRange = 14400.0f;
    static constexpr float kRecentreDistance = 120.0f;
    static constexpr float kCentreStep = 2.5f;
    static constexpr uint32_t kStripBlades = 10000;
    static constexpr uint32_t kQuadBlades = 200000;
    static constexpr uint32_t kBladeBytes = 32;
    static constexpr uint32_t kStripIndicesPerBlade = 18;
    static constexpr uint32_t kQuadIndicesPerBlade = 6;

    // The program's map; null before start-up made it and after exit deleted it (and on devices
    // below the Direct3D 11 class, which draw no grass).
    static GrassMap* Current;

    GrassMap();
    ~GrassMap();
    GrassMap(const GrassMap&) = delete;
    GrassMap& operator=(const GrassMap&) = delete;
    void Release();

    // For the current render context (the grass pass asks only for perspective renders of its
    // purposes and their first sample): re-renders the map when needed and regenerates the
    // blades when the camera's view changed.
    void Update();
    void RenderMap(const Vec3& eye);
    void Generate();

    // The map camera over the current centre (translation, then the turn that looks down).
    Mat4 MapView() const;
    // From the map's -1..1 square (u along x, v along z) to the ground square around the centre.
    Mat4 MapToWorld() const;
    // The map texels under the camera's view (left, top, right, bottom; right and bottom
    // exclusive), from the stored view and the context's projection and frustum; false when the
    // camera sees none of the square.
    bool VisibleRect(const RenderContext& context, int32_t rect[4]) const;
    // The index lists of the two blade kinds: three stacked quads of four vertex pairs per strip
    // blade, one quad per far blade.
    static void FillStripIndices(uint32_t* out, uint32_t blades);
    static void FillQuadIndices(uint32_t* out, uint32_t blades);

    Vec3 centre = {9999999.0f, 9999999.0f, 9999999.0f};
    Mat4 storedView;
    bool dirty = true;
    Mat4 mapProjection;

    gpu::Texture2D* grassTexture = nullptr;
    gpu::TextureView* grassTarget = nullptr;
    gpu::TextureView* grassView = nullptr;
    gpu::Texture2D* depthTexture = nullptr;
    gpu::TextureView* depthStencil = nullptr;
    gpu::TextureView* depthView = nullptr;
    gpu::Texture2D* blockerTextures[2] = {};
    gpu::TextureView* blockerTargets[2] = {};
    gpu::TextureView* blockerViews[2] = {};
    // Blade records, appended by the generation pass; each has its hidden count.
    gpu::Buffer* stripBlades = nullptr;
    gpu::Buffer* quadBlades = nullptr;
    gpu::Buffer* stripIndices = nullptr;
    gpu::Buffer* quadIndices = nullptr;
    // One 32-bit count each, which the generation also keeps (where hidden counts do not serve).
    gpu::Buffer* stripCount = nullptr;
    gpu::Buffer* quadCount = nullptr;

    // How often the map was rendered and the blades generated (the frame's statistics).
    uint32_t mapRenders = 0;
    uint32_t generations = 0;
    int32_t lastRect[4] = {0, 0, 0, 0};
};
