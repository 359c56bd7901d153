/*
 * Builds up indirect light over many frames, or in one call for pictures and movie frames, by
 * rendering the scene along one direction after another. Update drives it all: it checks that the
 * targets fit, picks the number of directions, restarts through Reset when needed, traces a batch,
 * then resolves and blurs the sum into resultTarget. For each direction the fragment lists are
 * filled and consumed twice over, and the matrices and direction are left in the members for the
 * passes to use. samplesDone links the calls, being both the progress count and the index of the
 * next direction.
 */
#include "render/GI.h"

#include "core/CheckDx.h"
#include "core/Random.h"
#include "core/StringTable.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderProgress.h"
#include "render/TextureViews.h"
#include "render/shaders/GIBlurShader.h"
#include "render/shaders/ResolveShader.h"
#include "render/shaders/Shader.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {
constexpr int kTileGISlot = 121, kMeshGISlot = 122, kGIBackSlot = 123, kGIAddRaySlot = 144, kGISunLightSlot = 145,
              kGIBlurSlot = 146, kResolveSlot = 147;

void ReleaseTarget(TargetTexture& t)
{
    gpu::SafeRelease(t.target);
    gpu::SafeRelease(t.resource);
    gpu::SafeRelease(t.texture);
}

void ClearTarget(TargetTexture& t)
{
    const float clear[4] = {0, 0, 0, 0};
    if (g_D3DContext && t.target)
        g_D3DContext->ClearRenderTarget(t.target, clear);
}
} // namespace

GI::GI()
{
    CreateResources();
}

GI::~GI()
{
    ReleaseResources();
    ReleaseScreenTargets();
}

// Releases first, so it can be called again to rebuild the buffers. Without a device everything
// stays released. The screen-sized targets are not made here but in Update, once the size is
// known.
void GI::CreateResources()
{
    ReleaseResources();
    if (!g_D3DDevice)
        return;
    gpu::BufferDesc counter;
    counter.byteWidth = 4;
    counter.bindFlags = gpu::kBindShaderResource | gpu::kBindUnorderedAccess;
    counter.miscFlags = gpu::kMiscBufferStructured;
    counter.structureStride = 4;
    CheckDx(g_D3DDevice->CreateBuffer(counter, nullptr, &fragmentCounter), __FILE__, __LINE__);
    gpu::BufferDesc nodes = counter;
    // 4194304 nodes of 16 bytes take 64 MiB, an average of four fragments for each of the 1024 x
    // 1024 list heads.
    nodes.byteWidth = kNodeCount * kNodeBytes;
    nodes.structureStride = kNodeBytes;
    CheckDx(g_D3DDevice->CreateBuffer(nodes, nullptr, &fragmentNodes), __FILE__, __LINE__);
    CheckDx(CreateTextureWithViews(gpu::Format::R32_Uint, kRayImageSize, kRayImageSize, &headIndex.texture,
                                   &headIndex.target, &headIndex.resource, nullptr, false, 0, &headIndexUav),
            __FILE__, __LINE__);
    CheckDx(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm_Srgb, kRayImageSize, kRayImageSize,
                                   &directionColor.texture, &directionColor.target, &directionColor.resource,
                                   nullptr),
            __FILE__, __LINE__);
}

void GI::ReleaseResources()
{
    gpu::SafeRelease(fragmentCounter);
    gpu::SafeRelease(fragmentNodes);
    gpu::SafeRelease(headIndexUav);
    ReleaseTarget(headIndex);
    ReleaseTarget(directionColor);
}

void GI::ReleaseScreenTargets()
{
    ReleaseTarget(accumTarget);
    ReleaseTarget(resultTarget);
}

int32_t GI::DirectionCount(int giQual, int32_t lightingMode)
{
    int32_t base = 256;
    switch (giQual) {
    case 1: base = 512; break;
    case 2: base = 1024; break;
    case 3: base = 2048; break;
    default: break;
    }
    return lightingMode == 2 || lightingMode == 3 ? 4 * base : base;
}

// For 512 directions this is 2 / 256, or 1/128. The lower bound of 1 keeps a target of 0 from
// dividing by zero and caps the scale at 2.
float GI::ResolveScale(int32_t target)
{
    return 2.0f / std::max(float(target) * 0.5f, 1.0f);
}

void GI::MakeDirections(int32_t n)
{
    // Rebuilt whenever the count changes, not only when it grows: a view after a picture's four
    // times as many would otherwise trace the first part of the longer spiral, all near its
    // start.
    if (n <= 0 || (n == directionCapacity && int32_t(directions.size()) == n))
        return;
    directionCapacity = n;
    directions.assign(size_t(n), Vec3{0, 0, 1});
    const double g = (1.0 + std::sqrt(5.0)) * 0.5, pi = 3.14159265358979323846;
    for (int32_t i = 0; i < n; ++i) {
        // A golden-ratio spiral: equal steps in cos(theta) give each direction the same share of
        // the sphere, and the half step keeps both poles clear. With n = 256 the cosine runs from
        // about 0.996 down to -0.996.
        const double theta = std::acos(1.0 - 2.0 * (i + 0.5) / n), phi = i * 2.0 * pi / g;
        Vec3 d = {float(std::cos(phi) * std::sin(theta)), float(std::sin(phi) * std::sin(theta)),
                  float(std::cos(theta))};
        Vec3Normalize(d);
        directions[size_t(i)] = d;
    }
    // The spiral runs from one pole to the other, so an unfinished sum would see only one side.
    // Random swaps spread early directions over the sphere, and since they only exchange entries,
    // none is lost or doubled.
    for (int32_t k = 0; k < n; ++k) {
        const int a = RandomInt(n - 1), b = RandomInt(n - 1);
        std::swap(directions[size_t(a)], directions[size_t(b)]);
    }
}

// Restarts the accumulation and its one-second delay. The view snapshot comes from the current
// context, so this must run while the main context is active, not a ray context.
void GI::Reset()
{
    if (samplesDone != 0) {
        ClearTarget(accumTarget);
        ClearTarget(resultTarget);
        samplesDone = 0;
    }
    if (const RenderContext* context = RenderContext::Current())
        viewSnapshot = context->view;
    progressWeight = 0;
    frameStamp = 0;
    resetTime = float(TheRenderHost().ProgramTime());
}

// With waiting false the GPU is left to run on and the result is true. A false result tells Update
// to skip the remaining passes of the direction and end the batch.
bool GI::Wait(bool waiting)
{
    if (!waiting || !g_D3DContext)
        return true;
    // A fence with a deadline: a GPU that never answers is treated as lost rather than
    // holding the user-interface thread for good.
    const gpu::Result r = g_D3DContext->WaitForIdle(kWaitMs);
    if (gpu::Failed(r)) {
        if (g_Device)
            g_Device->CheckDeviceRemoved(r);
        return false;
    }
    return true;
}

void GI::Update(RenderProgress* progress)
{
    lastBatchTraced = 0;
    RenderContext* main = RenderContext::Current();
    if (!main || !g_D3DContext || !g_Device)
        return;
    const int32_t frame = int32_t(g_Device->frameNumber);
    // frameStamp is set only for pictures and movie frames, so a second call within the same frame
    // does not trace the complete set again.
    if (frameStamp == frame && samplesDone == sampleTarget)
        return;
    const uint32_t flags = main->lighting.featureFlags;
    if (!(flags & 0x80) || !(flags & 0x100))
        return;
    if (main->size[0] != screenSize[0] || main->size[1] != screenSize[1] || !headIndex.texture) {
        screenSize[0] = std::max(1, main->size[0]);
        screenSize[1] = std::max(1, main->size[1]);
        ReleaseScreenTargets();
        CheckDx(CreateTextureWithViews(gpu::Format::R32G32B32A32_Float, uint32_t(screenSize[0]), uint32_t(screenSize[1]),
                                       &accumTarget.texture, &accumTarget.target, &accumTarget.resource, nullptr),
                __FILE__, __LINE__);
        CheckDx(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm_Srgb, uint32_t(screenSize[0]),
                                       uint32_t(screenSize[1]), &resultTarget.texture, &resultTarget.target,
                                       &resultTarget.resource, nullptr),
                __FILE__, __LINE__);
        // Cleared here because Reset skips the clearing while samplesDone is 0, which would leave
        // new textures with undefined contents.
        ClearTarget(accumTarget);
        ClearTarget(resultTarget);
        Reset();
    }
    const bool interactive = main->lighting.mode != 2 && main->lighting.mode != 3;
    const Settings* settings = Settings::Current();
    sampleTarget = DirectionCount(settings ? settings->GIQual : 1, main->lighting.mode);
    const bool waiting = g_Device->integratedGpu || !interactive || TheRenderHost().WalkthroughRunning();
    MakeDirections(sampleTarget);
    int32_t batch = kBatch;
    if (!interactive) {
        Reset();
        // Has to follow Reset, which sets frameStamp and progressWeight back to 0.
        frameStamp = frame;
        batch = sampleTarget;
        progressWeight = 1;
    } else {
        // Each camera move beyond the tolerance resets the clock, so tracing starts only after the
        // view has been still for more than a second.
        if (!Mat4NearlyEqual(main->view, viewSnapshot, 0.01f))
            Reset();
        if (TheRenderHost().ProgramTime() - double(resetTime) <= 1.0)
            return;
        if (samplesDone >= sampleTarget)
            return;
        // The cube holds back the noisy early sums: with 256 of 512 directions done the weight is
        // 0.125. It is taken before this batch is traced; completing the set makes it 1 below.
        const float done = std::clamp(float(samplesDone) / float(sampleTarget), 0.0f, 1.0f);
        progressWeight = done * done * done;
    }

    const Vec3 eye = main->eye;
    const Mat4 mainView = main->view;
    Mat4 mainInverseView = main->view;
    Mat4Invert(mainInverseView);
    Shader* tileGI = g_Device->GetShader(kTileGISlot);
    Shader* meshGI = g_Device->GetShader(kMeshGISlot);
    Shader* back = g_Device->GetShader(kGIBackSlot);
    Shader* sunLight = g_Device->GetShader(kGISunLightSlot);
    Shader* addRay = g_Device->GetShader(kGIAddRaySlot);
    for (Shader* s : {tileGI, meshGI, back, sunLight})
        if (s)
            s->PrepareFrame();
    gpu::Context* c = g_D3DContext;
    // Direct3D does not let a resource be bound for reading and writing at once, so inputs left by
    // earlier passes are cleared before the lists and targets are written.
    gpu::TextureView* none[8] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 8, none);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);

    const uint32_t zero[4] = {0, 0, 0, 0};
    int lastPercent = -1;
    bool cancelled = false;
    // Empties the lists by zeroing the counter and list heads; old nodes may stay, as no head
    // leads to them any more. With no render target bound, the draws that follow can write only to
    // the lists.
    const auto bindLists = [&] {
        c->ClearBufferUint(fragmentCounter, 0);
        c->ClearUnorderedAccessViewUint(headIndexUav, zero);
        c->SetRenderTargets(0, nullptr, nullptr);
        gpu::Buffer* buffers[3] = {fragmentCounter, nullptr, fragmentNodes};
        const uint32_t counts[3] = {0, gpu::kKeepCount, gpu::kKeepCount};
        c->SetUnorderedAccessBuffers(0, 3, buffers, counts);
        gpu::TextureView* views[3] = {nullptr, headIndexUav, nullptr};
        c->SetUnorderedAccessViews(0, 3, views);
    };
    const auto unbindLists = [&] {
        c->SetUnorderedAccessBuffers(0, 3, nullptr, nullptr);
        c->SetUnorderedAccessViews(0, 3, nullptr);
    };
    for (int32_t i = 0; i < batch && samplesDone < sampleTarget && !directions.empty(); ++i) {
        // Continues where the last call stopped: with a batch of 8, the second interactive frame
        // takes directions 8 to 15.
        direction = directions[size_t(samplesDone) % directions.size()];
        Vec3Normalize(direction);
        const Vec3 target = {eye.x + 10 * direction.x, eye.y + 10 * direction.y, eye.z + 10 * direction.z};
        Mat4LookAt(dirView, eye, target, Vec3{0, 1, 0});
        Camera camera;
        camera.view = dirView;
        camera.world = dirView;
        Mat4Invert(camera.world);
        Mat4 projection = {};
        // An orthographic box of 1440 units a side centred on the eye. View depth -720 maps to 0,
        // the eye to 0.5 and 720 to 1, so the scene behind the eye is covered too. One list head
        // spans about 1.4 units.
        projection.m[0] = projection.m[5] = 1.0f / 720;
        projection.m[10] = 1.0f / 1440;
        projection.m[14] = 0.5f;
        projection.m[15] = 1;
        const int32_t viewport[4] = {0, 0, kRayImageSize, kRayImageSize};
        RenderContext ray(2, 4, nullptr, viewport, camera, projection, 3.14159265f / 2, -720, 720, main->id,
                          &main->lighting, true);
        RenderContext::Activate(&ray);
        // Vectors are rows, so products read from left to right: main view to world to ray clip
        // space, and ray clip space to world to main view. dirInView uses just the rotation rows,
        // as a direction has no position.
        dirClipToWorld = ray.inverseViewProjection;
        mainViewToDirClip = mainInverseView;
        Mat4Multiply(mainViewToDirClip, ray.viewProjection);
        dirClipToMainView = ray.inverseViewProjection;
        Mat4Multiply(dirClipToMainView, mainView);
        dirInView = {direction.x * mainView.m[0] + direction.y * mainView.m[4] + direction.z * mainView.m[8],
                     direction.x * mainView.m[1] + direction.y * mainView.m[5] + direction.z * mainView.m[9],
                     direction.x * mainView.m[2] + direction.y * mainView.m[6] + direction.z * mainView.m[10]};
        Vec3Normalize(dirInView);
        // Must come after the ray context is activated and before the first draw. The shaders keep
        // their queued items until the Flush after the loop.
        if (i == 0) {
            // The scene is queued once per batch; every direction draws the same items.
            TheRenderHost().QueueFrame();
            FlushMeshQueue(ray.meshQueue);
        }
        bindLists();
        if (tileGI)
            tileGI->Draw();
        if (sunLight)
            sunLight->Draw();
        unbindLists();
        bool ok = Wait(waiting);
        if (back && ok) {
            gpu::TextureView* lists[1] = {headIndex.resource};
            c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, lists);
            gpu::Buffer* nodes[2] = {nullptr, fragmentNodes};
            c->SetShaderResourceBuffers(gpu::ShaderStage::Pixel, 0, 2, nodes);
            c->SetRenderTargets(1, &directionColor.target, nullptr);
            // Not a drawer of items: the GI binds everything and runs its programs itself.
            back->BindScreenPass(gpu::Topology::TriangleList);
            // Three vertices are enough for one triangle over the whole target. The lists are
            // unbound right after, because the next bindLists opens the same resources for
            // writing.
            c->Draw(3, 0);
            c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, none);
            c->SetShaderResourceBuffers(gpu::ShaderStage::Pixel, 0, 2, nullptr);
            c->SetRenderTargets(0, nullptr, nullptr);
            ok = Wait(waiting);
        }
        if (ok) {
            // Starts the lists over for the mesh pass, so the back pass above must have read the
            // first set by now.
            bindLists();
            if (meshGI)
                meshGI->Draw();
            if (sunLight)
                sunLight->Draw();
            unbindLists();
            ok = Wait(waiting);
        }
        // The ray context is a local of this iteration, so the main one has to be active again
        // before any break or the end of the loop body. addRay also draws under the main context.
        RenderContext::Activate(main);
        if (addRay && ok)
            addRay->Draw();
        ok = ok && Wait(waiting);
        ++samplesDone;
        ++lastBatchTraced;
        if (!ok)
            break;
        if (progress) {
            // Widened to 64 bits before multiplying. The text changes only with the whole percent,
            // for 2048 directions about every 20, while cancelling is checked after each
            // direction.
            const int percent = int(int64_t(samplesDone) * 100 / std::max(sampleTarget, 1));
            if (percent != lastPercent) {
                lastPercent = percent;
                const std::wstring format = StringTable::Has(10523) ? LoadStr(10523)
                                                                    : std::wstring(L"Calculating global illumination: %d%%");
                wchar_t text[256];
                std::swprintf(text, 256, format.c_str(), percent);
                progress->SetText(text);
                progress->SetPos(percent);
            }
            progress->Continue();
            if (progress->IsCancelled()) {
                cancelled = true;
                break;
            }
        }
        if (samplesDone == sampleTarget) {
            progressWeight = 1;
            break;
        }
        // A pressed button ends the batch early to keep the window responsive, though at least one
        // direction per call is done.
        if (interactive && TheRenderHost().MouseButtonDown())
            break;
    }
    RenderContext::Activate(main);
    // Comes before the cancel return, so queued items never carry over into the next call.
    for (Shader* s : {tileGI, meshGI, back, sunLight})
        if (s)
            s->Flush();
    if (cancelled || (progress && progress->IsCancelled()))
        return;
    if (auto* resolve = static_cast<ResolveShader*>(g_Device->GetShader(kResolveSlot))) {
        // The scale depends on the full target, not on samplesDone, so an unfinished sum resolves
        // proportionally darker.
        const float s = ResolveScale(sampleTarget);
        const float scale[4] = {s, s, s, s};
        resolve->Resolve(resultTarget.target, accumTarget.resource, scale);
        Wait(waiting);
    }
    if (auto* blur = static_cast<GIBlurShader*>(g_Device->GetShader(kGIBlurSlot)); blur && main->target) {
        // The main target's ldrA is handed over as a second surface, writable and readable, so do
        // not count on its contents afterwards.
        blur->Blur(resultTarget.target, resultTarget.resource, resultTarget.resource, main->target->ldrA.target,
                   main->target->ldrA.resource);
        Wait(waiting);
    }
}
