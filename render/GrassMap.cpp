/*
 * Keeps a top-down map of the ground around the camera and, from it, the grass blades for the part
 * the camera sees. Update drives both stages for the current render context: RenderMap redraws the
 * map when it is stale or the eye has moved too far, then Generate runs if the view differs from
 * storedView. Both stages depend on centre, through MapView and MapToWorld, so a map must be
 * rendered before blades are generated from it. Each makes a temporary top-down render context
 * current while its shaders work.
 */
#include "render/GrassMap.h"

#include "core/CheckDx.h"
#include "core/Vec2.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/Device.h"
#include "render/MeshQueue.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/ScopedRenderContext.h"
#include "render/TextureViews.h"
#include "render/shaders/GrassGenShader.h"
#include "render/shaders/GrassMapTileShader.h"
#include "render/shaders/MeshGrassBlockerShader.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

GrassMap* GrassMap::Current = nullptr;

namespace {
constexpr int kGrassMapTileSlot = 154;
constexpr int kGrassGenSlot = 155;
constexpr int kGrassBlockerSlot = 156;
constexpr uint32_t kGrassMapPurpose = 0x1000;
constexpr float kQuarterTurn = 1.5707964f;

gpu::Buffer* MakeBladeBuffer(uint32_t records, uint32_t stride)
{
    gpu::BufferDesc desc;
    desc.byteWidth = records * stride;
    desc.bindFlags = gpu::kBindShaderResource | gpu::kBindUnorderedAccess;
    desc.miscFlags = gpu::kMiscBufferStructured;
    desc.structureStride = stride;
    gpu::Buffer* buffer = nullptr;
    CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &buffer), __FILE__, __LINE__);
    return buffer;
}

gpu::Buffer* MakeIndexBuffer(const std::vector<uint32_t>& indices)
{
    gpu::BufferDesc desc;
    desc.byteWidth = uint32_t(indices.size() * sizeof(uint32_t));
    desc.usage = gpu::Usage::Immutable;
    desc.bindFlags = gpu::kBindIndexBuffer;
    gpu::Buffer* buffer = nullptr;
    CheckDx(g_D3DDevice->CreateBuffer(desc, indices.data(), &buffer), __FILE__, __LINE__);
    return buffer;
}

// The map's own render context: seen from straight above, over the whole map.
void InitMapContext(RenderContext& context, const Mat4& view, const Mat4& projection)
{
    const int32_t rect[4] = {0, 0, int32_t(GrassMap::kMapSize), int32_t(GrassMap::kMapSize)};
    // The near distance of -1 matches mapProjection, whose depth is (z + 1) / 14400. RenderMap and
    // Generate both set up their contexts here, so the two agree.
    context.Init(1, kGrassMapPurpose, nullptr, rect, CameraOfView(view), projection, kQuarterTurn, -1.0f,
                 GrassMap::kDepthRange, 0, nullptr, false);
}
} // namespace

void GrassMap::FillStripIndices(uint32_t* out, uint32_t blades)
{
    for (uint32_t k = 0; k < blades; ++k)
        for (uint32_t j = 0; j < 3; ++j) {
            // Neighbouring quads share a vertex pair, so a blade has 8 vertices and 18 indices,
            // and out needs room for 18 per blade. For k = 1 and j = 2, v is 12, and 12, 14, 15,
            // 12, 15, 13 go to out[30] to out[35].
            const uint32_t v = 8 * k + 2 * j;
            const uint32_t tri[6] = {v, v + 2, v + 3, v, v + 3, v + 1};
            std::copy(tri, tri + 6, out + 18 * k + 6 * j);
        }
}

void GrassMap::FillQuadIndices(uint32_t* out, uint32_t blades)
{
    for (uint32_t k = 0; k < blades; ++k) {
        // The vertices come as two pairs, not in order round the quad as BuildQuadIndices has
        // them, so the two lists cannot be exchanged. Blade 2 gets 8, 10, 11, 8, 11, 9.
        const uint32_t v = 4 * k;
        const uint32_t tri[6] = {v, v + 2, v + 3, v, v + 3, v + 1};
        std::copy(tri, tri + 6, out + 6 * k);
    }
}

GrassMap::GrassMap()
{
    storedView = kIdentityMatrix;
    storedView.m[0] = 9999999.0f;
    mapProjection = {};
    // An orthographic projection: 1,280 inches either side of the centre reach -1 and 1, and w
    // stays 1. Ground at height 0, 7,200 below the camera, gets depth 7201 / 14400, about 0.5.
    mapProjection.m[0] = mapProjection.m[5] = 1.0f / kHalfSide;
    mapProjection.m[10] = mapProjection.m[14] = 1.0f / kDepthRange;
    mapProjection.m[15] = 1.0f;
    if (!g_D3DDevice)
        return;
    CheckDx(CreateTextureWithViews(gpu::Format::R32G32B32A32_Float, kMapSize, kMapSize, &grassTexture, &grassTarget,
                                   &grassView, nullptr),
            __FILE__, __LINE__);
    // Typeless, so that the same texture can be the depth buffer while the tiles are drawn and a
    // shader input for the blockers afterwards.
    CheckDx(CreateTextureWithViews(gpu::Format::R32_Typeless, kMapSize, kMapSize, &depthTexture, nullptr, &depthView,
                                   &depthStencil),
            __FILE__, __LINE__);
    for (int i = 0; i < 2; ++i)
        CheckDx(CreateTextureWithViews(gpu::Format::R8_Unorm, kMapSize, kMapSize, &blockerTextures[i],
                                       &blockerTargets[i], &blockerViews[i], nullptr),
                __FILE__, __LINE__);
    stripBlades = MakeBladeBuffer(kStripBlades, kBladeBytes);
    quadBlades = MakeBladeBuffer(kQuadBlades, kBladeBytes);
    stripCount = MakeBladeBuffer(1, 4);
    quadCount = MakeBladeBuffer(1, 4);
    std::vector<uint32_t> indices(size_t(kStripBlades) * kStripIndicesPerBlade);
    FillStripIndices(indices.data(), kStripBlades);
    stripIndices = MakeIndexBuffer(indices);
    indices.assign(size_t(kQuadBlades) * kQuadIndicesPerBlade, 0);
    FillQuadIndices(indices.data(), kQuadBlades);
    quadIndices = MakeIndexBuffer(indices);
}

GrassMap::~GrassMap() { Release(); }

// The counterpart of the constructor: whatever is created there is released here, so a new
// resource belongs in both places.
void GrassMap::Release()
{
    gpu::SafeRelease(grassTarget);
    gpu::SafeRelease(grassView);
    gpu::SafeRelease(grassTexture);
    gpu::SafeRelease(depthStencil);
    gpu::SafeRelease(depthView);
    gpu::SafeRelease(depthTexture);
    for (int i = 0; i < 2; ++i) {
        gpu::SafeRelease(blockerTargets[i]);
        gpu::SafeRelease(blockerViews[i]);
        gpu::SafeRelease(blockerTextures[i]);
    }
    gpu::SafeRelease(stripBlades);
    gpu::SafeRelease(quadBlades);
    gpu::SafeRelease(stripIndices);
    gpu::SafeRelease(quadIndices);
    gpu::SafeRelease(stripCount);
    gpu::SafeRelease(quadCount);
}

// The turn takes world z to view y and height to view depth. MapToWorld must keep the same axes,
// or the visible rectangle would not match the map.
Mat4 GrassMap::MapView() const
{
    Mat4 view = kIdentityMatrix;
    Mat4Translate(view, -centre.x, -kCameraHeight, -centre.z);
    Mat4RotateX(view, -kQuarterTurn);
    return view;
}

// The turn lays the square flat, taking v to z, before the scale and the move. With the centre at
// x = 300, z = -50, the corner (1, 1) lands at x = 1580, z = 1230.
Mat4 GrassMap::MapToWorld() const
{
    Mat4 g = kIdentityMatrix;
    Mat4RotateX(g, kQuarterTurn);
    Mat4Scale(g, kHalfSide, 1.0f, kHalfSide);
    if (centre.x != 0.0f || centre.z != 0.0f)
        Mat4Translate(g, centre.x, 0.0f, centre.z);
    return g;
}

void GrassMap::Update()
{
    RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    const float dx = context->eye.x - centre.x, dz = context->eye.z - centre.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // The design's requests (objects added, hidden, moved between layers) reach the map here.
    if (TheRenderHost().TakeGrassMapRequest())
        dirty = true;
    const int32_t mode = context->lighting.mode;
    bool render = false;
    if (dirty || mode == 2 || mode == 3) {
        dirty = false;
        render = true;
    } else if (!(distance <= kRecentreDistance)) {
        // The negated test also catches a distance that is not a number. At exactly 120 inches the
        // old map stays.
        render = true;
    }
    if (render) {
        RenderMap(context->eye);
        // The existing blades came from the old map, so the stored view is forgotten; the
        // comparison below then regenerates them even when the camera has not moved.
        storedView = kIdentityMatrix;
    }
    // The headset's eyes render with the eye's own view; everything else looks along the
    // camera's forward direction.
    Mat4 view = context->view;
    if (!context->noPresent) {
        const Vec3 target = {context->eye.x + 10.0f * context->forward.x, context->eye.y + 10.0f * context->forward.y,
                             context->eye.z + 10.0f * context->forward.z};
        Mat4LookAt(view, context->eye, target, {0, 1, 0});
    }
    if (!Mat4NearlyEqual(view, storedView, 1e-5f)) {
        // Stored first, because Generate reads the view from storedView. The comparison is with
        // the view last stored here, so slow drift adds up until it exceeds the tolerance.
        storedView = view;
        Generate();
    }
}

void GrassMap::RenderMap(const Vec3& eye)
{
    if (!g_Device || !grassTarget || !depthStencil || !blockerTargets[0])
        return;
    ++mapRenders;
    // Truncation goes toward zero in steps of 2.5: an eye at x = 301.3 gives 300, and -301.3 gives
    // -300. This must precede MapView, which builds the view from the centre.
    centre = {std::trunc(eye.x / kCentreStep) * kCentreStep, -kCameraHeight, std::trunc(eye.z / kCentreStep) * kCentreStep};
    gpu::Context* c = g_D3DContext;
    const float clearGrass[4] = {0, 0, 0, 0}, clearMask[4] = {1, 1, 1, 1};
    c->ClearRenderTarget(grassTarget, clearGrass);
    c->ClearRenderTarget(blockerTargets[0], clearMask);
    c->ClearDepthStencil(depthStencil, true, true, 1.0f, 0);

    auto* context = new RenderContext();
    InitMapContext(*context, MapView(), mapProjection);
    ScopedRenderContext scope(context);
    RenderContext::Activate(context);
    context->meshQueue.instancePool = g_Device->vertexPool;
    auto* tiles = dynamic_cast<GrassMapTileShader*>(g_Device->GetShader(kGrassMapTileSlot));
    auto* blockers = dynamic_cast<MeshGrassBlockerShader*>(g_Device->GetShader(kGrassBlockerSlot));
    {
        ContextMeshDrawPass meshPass;
        MeshDrawPass* outerPass = CurrentMeshDrawPass();
        SetCurrentMeshDrawPass(&meshPass);
        // The terrain's tiles for this context, the regions' grass and the blockers.
        TheRenderHost().QueueGrassMap();
        FlushMeshQueue(context->meshQueue);
        // The outer pass is put back before meshPass leaves scope, or the current pass would point
        // at a destroyed object.
        SetCurrentMeshDrawPass(outerPass);
    }
    // Tiles come first, because they write the depth that the blocker shader reads through
    // depthView. If a slot holds no shader of the expected type, dynamic_cast gives null and that
    // step is skipped, leaving the cleared values.
    if (tiles)
        tiles->DrawTiles(grassTarget, depthStencil);
    if (blockers)
        blockers->DrawBlockers(blockerTargets[0], blockerViews[0], blockerTargets[1], blockerViews[1], depthView);
    // Direct3D does not let a shader read a texture that is still bound as a target, so the
    // targets are unbound before the generation uses the map.
    c->SetRenderTargets(0, nullptr, nullptr);
    if (tiles)
        tiles->Flush();
    if (blockers)
        blockers->Flush();
}

bool GrassMap::VisibleRect(const RenderContext& context, int32_t rect[4]) const
{
    const Mat4 g = MapToWorld();
    std::vector<Vec2> square;
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& uv : corners) {
        Vec3 p = {uv[0], uv[1], 0};
        Mat4TransformPoints(g, &p, 1);
        square.push_back({p.x, p.z});
    }
    std::vector<Vec2> segments, outside, inside;
    // Only x and z enter, so visibility is judged as seen from above; in these Vec2 values y holds
    // world z.
    for (int i = 0; i < 8; ++i)
        segments.push_back({context.frustum.corners[i].x, context.frustum.corners[i].z});
    ClipSegmentsToPolygon(segments, square, inside, outside);
    if (inside.empty())
        return false;
    float minX = inside[0].x, maxX = inside[0].x, minZ = inside[0].y, maxZ = inside[0].y;
    for (const Vec2& p : inside) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y);
        maxZ = std::max(maxZ, p.y);
    }
    Mat4 viewProjection = MapView();
    Mat4Multiply(viewProjection, mapProjection);
    Vec3 low = {minX, 0, minZ}, high = {maxX, 0, maxZ};
    Mat4TransformPointProjective(viewProjection, low, low);
    Mat4TransformPointProjective(viewProjection, high, high);
    const float uMin = std::max(0.5f * low.x + 0.5f, 0.0f), vMin = std::max(0.5f * low.y + 0.5f, 0.0f);
    const float uMax = std::min(0.5f * high.x + 0.5f, 1.0f), vMax = std::min(0.5f * high.y + 0.5f, 1.0f);
    const int32_t n = int32_t(kMapSize);
    // One texel is added on each side against rounding. Rows count downwards while v grows
    // upwards, so vMax gives the top: with u and v both from 0.25 to 0.5, rect becomes 255, 511,
    // 513, 769.
    rect[0] = std::max(0, int32_t(std::trunc(n * uMin)) - 1);
    rect[2] = std::min(n, int32_t(std::trunc(n * uMax)) + 1);
    rect[1] = std::max(0, n - int32_t(std::trunc(n * vMax)) - 1);
    rect[3] = std::min(n, n - int32_t(std::trunc(n * vMin)) + 1);
    return true;
}

void GrassMap::Generate()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !g_Device)
        return;
    Mat4 inverse = storedView;
    Mat4Invert(inverse);
    const Vec3 eye = {inverse.m[12], inverse.m[13], inverse.m[14]};
    Mat4 viewProjection = storedView;
    Mat4Multiply(viewProjection, context->projection);
    int32_t rect[4];
    // With none of the square in view, the blades, lastRect and the counter stay as they were.
    if (!VisibleRect(*context, rect))
        return;
    std::copy(rect, rect + 4, lastRect);
    ++generations;
    auto* generator = dynamic_cast<GrassGenShader*>(g_Device->GetShader(kGrassGenSlot));
    if (!generator)
        return;
    // From here on the map's context is the current one, so the camera's eye and matrix are handed
    // to the shader as arguments.
    auto* mapContext = new RenderContext();
    InitMapContext(*mapContext, MapView(), mapProjection);
    ScopedRenderContext scope(mapContext);
    RenderContext::Activate(mapContext);
    generator->Generate(eye, viewProjection, MapToWorld(), rect, blockerViews[0]);
}
