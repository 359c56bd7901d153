// The frame of Device: the pass order over the shader table and the accumulation render.
#include "render/Device.h"
#include "core/Edition.h"

#include "core/CheckDx.h"
#include "core/Plane.h"
#include "core/Rect2.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/BufferMgr.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "render/RenderProgress.h"
#include "render/StageProgress.h"
#include "render/OverlayPass.h"
#include "render/GI.h"
#include "render/ProbeMgr.h"
#include "render/RenderHost.h"
#include "render/Rect2ToPixelRect.h"
#include "render/RenderTarget.h"
#include "render/TextureViews.h"
#include "render/shaders/AddSampleShader.h"
#include "render/shaders/MirrorMaskShader.h"
#include "render/shaders/ResolveShader.h"
#include "render/shaders/SunShadowShader.h"
#include "settings/Settings.h"

#include <utility>
#include <vector>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
// The offset table below has this many rows, and ResolveAccumulation weighs the sum by a literal
// 1/32, so the three have to change together.
constexpr int kAccumulationSamples = 32;
constexpr int kFrameSunShadowSlot = 127;
constexpr int kFrameMirrorSlot = 139;

// Sub-pixel offsets of the accumulation samples, in pixels.
const float kSampleOffsets[kAccumulationSamples][2] = {
    {0.000000f, 0.000000f},   {-0.224644f, 0.431068f},  {0.184325f, -0.217505f},
    {-0.509619f, 0.513162f},  {0.055028f, -0.709967f},  {-0.236042f, -0.154659f},
    {0.008255f, -0.302318f},  {0.080635f, 0.621373f},   {-0.324303f, -0.429244f},
    {0.182176f, 0.150901f},   {0.574030f, -0.262069f},  {0.563248f, 0.362845f},
    {-0.211487f, -0.715126f}, {0.312255f, -0.051146f},  {-0.134680f, 0.656888f},
    {0.353053f, -0.437191f},  {0.250988f, -0.702991f},  {-0.079733f, 0.193216f},
    {-0.646528f, -0.349529f}, {0.378448f, 0.426024f},   {0.023671f, 0.410815f},
    {-0.292971f, 0.121333f},  {0.561539f, -0.496717f},  {-0.452343f, 0.319414f},
    {0.567857f, 0.046971f},   {-0.085571f, -0.524871f}, {-0.529657f, -0.121562f},
    {-0.532378f, 0.102934f},  {0.741935f, -0.040957f},  {0.385076f, 0.135578f},
    {-0.723522f, 0.058401f},  {0.140980f, -0.495994f},
};

// The shift binds tighter than the mask, so byte i goes to out[i]. Example: 0x80FF gives red 255
// -> about 1.0, green 128 -> about 0.502, blue and alpha 0.
void UnpackColour(uint32_t packed, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = float(packed >> (8 * i) & 255) * 0.003921569f;
}

// A null view is skipped, so a target set that lacks one of its pictures can be cleared by the
// same calls.
void ClearTarget(gpu::Context* c, gpu::TextureView* view, float r, float g, float b, float a)
{
    if (!view)
        return;
    const float rgba[4] = {r, g, b, a};
    c->ClearRenderTarget(view, rgba);
}
} // namespace

// Callers test the result and leave the pass out when it is null; RenderWarmUp relies on this when
// it empties slots for a while.
Shader* Device::GetShader(int slot) const
{
    return slot >= 0 && size_t(slot) < shaders.size() ? shaders[size_t(slot)] : nullptr;
}

void Device::ReleaseShaderTable()
{
    for (Shader*& s : shaders) {
        // A table that is not owned only drops its pointers here; the shaders themselves stay
        // alive.
        if (ownsShaders)
            delete s;
        s = nullptr;
    }
    shaders.clear();
    gpu::SafeRelease(accumTarget);
    gpu::SafeRelease(accumView);
    gpu::SafeRelease(accumTexture);
    accumSize[0] = accumSize[1] = 0;
}

// Makes what the samples of a frame share, before the first of them is drawn. The current context
// is read unchecked, so callers test it first, and they raise renderDepth before the call: the
// outermost frame sees 1 and a nested one 2 or more, which skips everything here.
void Device::RenderPrologue(RenderItems* items)
{
    RenderContext* current = RenderContext::Current();
    RenderTarget* target = current->target;
    if ((current->viewKind == 2 || current->viewKind == -1) && renderDepth == 1) {
        // Purpose 8, the one RenderReflection draws with, is in none of the masks of this method.
        if (current->sampleIndex == 0 && (current->purpose & 0x6B3) && (current->lighting.featureFlags & 0x100)) {
            if (auto* sunShadow = static_cast<SunShadowShader*>(GetShader(kFrameSunShadowSlot))) {
                sunShadow->CheckReload();
                RenderSunShadows(items, sunShadow->cascades);
                sunShadow->enabled = true;
                // Ties the cascades to the context they were drawn for. The contexts of the
                // accumulation samples carry the same id, while a reflection's context is built
                // with id 0.
                sunShadow->contextId = current->id;
            }
        }
        if (current->sampleIndex == 0 && (current->purpose & 0x3)) {
            // Taken by the main views only, so that the reset snapshots their camera.
            if (TheRenderHost().TakeLightingResetRequest()) {
                // The reset runs ahead of Update, so the probes are updated from their released
                // state within this same frame.
                if (probes)
                    probes->Release();
                if (gi)
                    gi->Reset();
            }
            if (probes)
                probes->Update();
        }
        if (target && target->ldrFull.target)
            ClearTarget(context, target->ldrFull.target, 0, 0, 0, 0);
        // Mirrors come last: a Render nested in this call runs at depth 2 and skips the prologue,
        // so the cascades and probes it may read have to be made already.
        if ((current->purpose & 0x203) && (current->lighting.featureFlags & 0x2))
            if (auto* mirrors = static_cast<MirrorMaskShader*>(GetShader(kFrameMirrorSlot)))
                mirrors->RenderMirrors(items);
    }
}

// The mask holds bits 0x2, 0x20 and 0x40. Purpose 1, which RenderEpilogue presents, and purpose 8
// of a reflection are therefore drawn as a single sample.
bool Device::Accumulates(const RenderContext& current) const
{
    return !noAccumulation && (current.purpose & 0x62) && current.lighting.mode != 1;
}

// Runs for nested frames too: RenderReflection gets its picture through the copy below, having
// swapped the output view beforehand.
void Device::RenderEpilogue()
{
    RenderContext* current = RenderContext::Current();
    RenderTarget* target = current->target;
    // When the output view is the hdr target itself the picture is already in place, and a copy
    // would read and write one texture at once.
    if (target && target->outputView && target->outputView != target->hdr.target) {
        if (Shader* copy = GetShader(128))
            copy->DrawScreenQuad(target->outputView, target->hdr.resource,
                                 target->outputSize[0] > 0 ? target->outputSize : current->size);
    }
    // An equality rather than a mask: a purpose that has other bits beside 1 is not presented.
    // Without current settings the present does not wait for the vertical sync.
    if (current->purpose == 1 && !current->noPresent && m_gpu) {
        const Settings* settings = Settings::Current();
        CheckDeviceRemoved(m_gpu->Present(backBuffer, settings && settings->Vsync));
    }
}

// Prologue, samples, epilogue. Each return has to lower renderDepth again; a count left too high
// would make later frames skip their prologue.
void Device::Render(RenderItems* items, uint32_t clearColour, RenderProgress* progress)
{
    ++renderDepth;
    RenderContext* current = RenderContext::Current();
    if (!current) {
        --renderDepth;
        return;
    }
    RenderPrologue(items);
    if (Accumulates(*current)) {
        RenderAccumulated(items, clearColour, progress);
        // A cancelled render leaves before the epilogue, so the output view keeps what it held and
        // nothing is presented.
        if (progress && progress->IsCancelled()) {
            --renderDepth;
            return;
        }
    } else {
        // The progress is not handed on, so a single-sample frame can't be abandoned halfway by a
        // cancel.
        RenderNormal(items, clearColour, nullptr, offlineRender);
    }
    RenderEpilogue();
    --renderDepth;
}

SlicedRender::~SlicedRender() { Release(); }

// Leaves nextSample and done alone. MakeSliceAccumulation sets nextSample back to 0 when it makes
// the next texture; while done stays set, RenderSlice returns at once.
void SlicedRender::Release()
{
    gpu::SafeRelease(accumTarget);
    gpu::SafeRelease(accumView);
    gpu::SafeRelease(accumTexture);
    accumSize[0] = accumSize[1] = 0;
}

void Device::MakeSliceAccumulation(SlicedRender& slices, int32_t width, int32_t height)
{
    // At an unchanged size the sum and nextSample are kept, which is what carries a render from
    // one slice to the next.
    if (slices.accumTexture && slices.accumSize[0] == width && slices.accumSize[1] == height)
        return;
    slices.Release();
    CheckDx(CreateTextureWithViews(gpu::Format::R16G16B16A16_Float, width, height, &slices.accumTexture,
                                   &slices.accumTarget, &slices.accumView, nullptr),
            __FILE__, __LINE__);
    slices.accumSize[0] = width, slices.accumSize[1] = height;
    // The new texture is not cleared. It has to start at sample 0, because that sample is copied
    // over the old contents while the later ones are added to them.
    slices.nextSample = 0;
}

// Example: if the budget lets five samples through, six slices draw 30 and the seventh draws the
// last two, resolves and copies to the output view.
bool Device::RenderSlice(RenderItems* items, uint32_t clearColour, SlicedRender& slices, int budgetMs)
{
    // Taken before the prologue, so the time for cascades and mirrors counts against the budget as
    // well.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    if (slices.done)
        return true;
    RenderContext* current = RenderContext::Current();
    // Nothing can be drawn without a context and target; answering done keeps a caller that loops
    // until true from looping forever.
    if (!current || !current->target)
        return slices.done = true;
    ++renderDepth;
    // Other frames may have drawn since the last slice: the shared state the samples read (the
    // sun's cascades, the mirrors) is made for this context again, as a whole render makes it
    // once before its samples.
    RenderPrologue(items);
    if (!Accumulates(*current)) {
        RenderNormal(items, clearColour, nullptr, offlineRender);
        slices.done = true;
    } else {
        // The samples so far wait in an accumulation of the slices' own, which the renders in
        // between never touch.
        const int32_t width = current->size[0], height = current->size[1];
        MakeSliceAccumulation(slices, width, height);
        const bool wait = integratedGpu || width > 4000 || height > 4000;
        // The test stands at the end, so each slice draws one sample even when the prologue has
        // used up the budget, and the render always moves forward.
        do {
            RenderAccumulationSample(items, clearColour, nullptr, slices.nextSample, slices.accumTarget, wait);
            ++slices.nextSample;
        } while (slices.nextSample < kAccumulationSamples && std::chrono::steady_clock::now() < deadline);
        // The jitter belongs to the device and not to the slices; left set, it would still be
        // there for the frames drawn before the next slice.
        jitter[0] = jitter[1] = 0;
        if (slices.nextSample >= kAccumulationSamples) {
            ResolveAccumulation(slices.accumView);
            slices.done = true;
        }
    }
    // Until the last slice the output view is not touched, so no half-summed picture is shown.
    if (slices.done)
        RenderEpilogue();
    --renderDepth;
    return slices.done;
}

bool Device::RenderWarmUp(RenderItems* items, uint32_t clearColour, SlicedRender& slices, int piece)
{
    // The geometry, the two lighting blocks and the post chain, as RenderNormal draws them.
    static constexpr int kRanges[kWarmUpPieces - 2][2] = {{1, 27}, {28, 41}, {42, 55}, {56, 70}};
    RenderContext* current = RenderContext::Current();
    // A piece number out of range answers true, which ends a caller's loop.
    if (!current || !current->target || piece < 0 || piece >= kWarmUpPieces)
        return true;
    ++renderDepth;
    if (piece == 0) {
        RenderPrologue(items);
    } else if (piece == kWarmUpPieces - 1) {
        // The sum of the samples after the first.
        MakeSliceAccumulation(slices, current->size[0], current->size[1]);
        // Adds whatever the piece before left in hdr. The sum is worthless but harmless:
        // nextSample is not advanced here, so a later RenderSlice begins with sample 0, which
        // overwrites it.
        if (auto* add = static_cast<AddSampleShader*>(GetShader(148)))
            add->Add(slices.accumTarget, current->target->hdr.resource);
    } else {
        MakeSliceAccumulation(slices, current->size[0], current->size[1]);
        const int first = kRanges[piece - 1][0], last = kRanges[piece - 1][1];
        // Slots outside the piece's range are emptied so that RenderNormal passes over them when
        // it prepares, draws and flushes. Piece 2, for example, keeps 28 to 41 and parks 1 to 27
        // and 42 to 70. Slots above 70 stay, since the sample needs the copy in slot 128.
        std::vector<std::pair<int, Shader*>> parked;
        for (int slot = 1; slot <= 70 && size_t(slot) < shaders.size(); ++slot)
            if ((slot < first || slot > last) && shaders[size_t(slot)]) {
                parked.emplace_back(slot, shaders[size_t(slot)]);
                shaders[size_t(slot)] = nullptr;
            }
        RenderAccumulationSample(items, clearColour, nullptr, 0, slices.accumTarget, false);
        jitter[0] = jitter[1] = 0;
        // The table holds the pointers the device later deletes, so each one must return to its
        // own slot; one not put back would be leaked and its pass lost.
        for (const auto& [slot, shader] : parked)
            shaders[size_t(slot)] = shader;
    }
    --renderDepth;
    return piece + 1 >= kWarmUpPieces;
}

// Draws one sample into the target set of the current context: clear, prepare the shaders, queue
// and flush the meshes, run the passes in slot order, then flush the shaders and close the buffer
// pools. The picture ends in hdr, from where the epilogue and the accumulation take it.
void Device::RenderNormal(RenderItems* items, uint32_t clearColour, RenderProgress* progress,
                          bool waitForGpu)
{
    RenderContext* current = RenderContext::Current();
    if (!current)
        return;
    // Pictures of the previous pass may still be bound as inputs; they are unbound before the same
    // textures are cleared and drawn into.
    gpu::TextureView* none[8] = {};
    context->SetShaderResources(gpu::ShaderStage::Vertex, 0, 8, none);
    context->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
    float clear[4];
    UnpackColour(clearColour, clear);
    if (RenderTarget* t = current->target) {
        // Depth 1 is the far plane: the projections map near to 0 and far to 1.
        if (t->depthStencil)
            context->ClearDepthStencil(t->depthStencil, true, true, 1.0f, 0);
        ClearTarget(context, t->linearDepth.target, 1, 0, 0, 0);
        ClearTarget(context, t->colour.target, clear[0], clear[1], clear[2], clear[3]);
        ClearTarget(context, t->normals.target, 0, 1, 0, 0);
        ClearTarget(context, t->gbufferA.target, 0, 0, 0, 0);
        ClearTarget(context, t->gbufferB.target, 0, 0, 1, 0);
        ClearTarget(context, t->ldrScratch.target, 1, 0, 1, 0);
        ClearTarget(context, t->hdr.target, clear[0], clear[1], clear[2], clear[3]);
    }
    // A render started from inside a pass only clears.
    if (inRenderNormal)
        return;
    // No return stands between here and the reset at the end. One added in between would leave the
    // flag up, and later calls would clear their targets and draw nothing.
    inRenderNormal = true;

    for (Shader* s : shaders)
        if (s)
            s->PrepareFrame();
    if (!current->meshQueue.instancePool)
        current->meshQueue.instancePool = vertexPool;
    ContextMeshDrawPass meshPass;
    // The outer pass is remembered and put back, since this frame may itself run while another
    // pass is current. The queue is flushed before that, with this frame's pass still in force.
    MeshDrawPass* outerPass = CurrentMeshDrawPass();
    SetCurrentMeshDrawPass(&meshPass);
    if (items)
        items->Draw();
    else
        TheRenderHost().QueueFrame();
    FlushMeshQueue(current->meshQueue);
    SetCurrentMeshDrawPass(outerPass);

    // Both ends are included. With waitEach the GPU is waited for after an empty slot too.
    auto drawRange = [this](int first, int last, bool waitEach) {
        for (int slot = first; slot <= last; ++slot) {
            if (Shader* s = GetShader(slot))
                s->Draw();
            if (waitEach)
                WaitForGpu();
        }
    };
    bool abandoned = false;
    if (current->viewKind == 0) {
        drawRange(0, 0, false);
        // The plan view draws into the colour picture, yet what follows reads hdr, so it is copied
        // across before slot 126 draws.
        if (Shader* copy = GetShader(128); copy && current->target)
            copy->DrawScreenQuad(current->target->hdr.target, current->target->colour.resource,
                                 current->size);
        drawRange(126, 126, false);
    } else {
        drawRange(1, 27, false);
        if (waitForGpu)
            WaitForGpu();
        // Placed between the geometry passes and the lighting passes that follow it. Update takes
        // the progress and can be cancelled, hence the check after it.
        if (gi && (current->viewKind == 2 || current->viewKind == -1) && (current->purpose & 0x3) &&
            current->lighting.mode != 4)
            gi->Update(progress);
        // A cancelled accumulation abandons the frame: the lighting is not drawn.
        abandoned = progress && progress->IsCancelled();
        if (!abandoned) {
            drawRange(28, 41, waitForGpu);
            drawRange(42, 55, false);
            if (waitForGpu)
                WaitForGpu();
        }
    }
    // The mask contains all three accumulating purposes (0x62) but not 8, so a reflection goes
    // without this last range.
    if ((current->purpose & 0x42E3) && !abandoned)
        drawRange(56, 70, waitForGpu);
    // An abandoned frame comes through here as well, so the shaders and pools are closed for it
    // like for a finished one.
    for (Shader* s : shaders)
        if (s)
            s->Flush();
    if (vertexPool)
        vertexPool->EndFrame();
    if (indexPool)
        indexPool->EndFrame();
    if (current->purpose & 0x3)
        TheRenderHost().DrawLogo();
    inRenderNormal = false;
}

// Draws extra items without clearing, so the frame already in the target stays beneath them. The
// shader flush at the end of RenderNormal doesn't happen here, which is why slot 0 is flushed by
// hand.
void RenderOverlayPass(Device& device, RenderItems& items)
{
    RenderContext* current = RenderContext::Current();
    if (!current)
        return;
    if (!current->meshQueue.instancePool)
        current->meshQueue.instancePool = device.vertexPool;
    ContextMeshDrawPass meshPass;
    MeshDrawPass* outerPass = CurrentMeshDrawPass();
    SetCurrentMeshDrawPass(&meshPass);
    items.Draw();
    FlushMeshQueue(current->meshQueue);
    SetCurrentMeshDrawPass(outerPass);
    // The plan parent draws the overlay's items over what the frame left in the target.
    if (Shader* plan = device.GetShader(0)) {
        plan->Draw();
        plan->Flush();
    }
}

void AccumulationSampleCamera(const RenderContext& current, float x, float y, float jitter[2], Camera& camera,
                              Mat4& projection)
{
    camera.view = current.view;
    camera.world = current.cameraWorld;
    projection = current.projection;
    Mat4 shift = kIdentityMatrix;
    if (!TheEdition().viewJitter) {
        // Clip space is 2 wide, so the shift is 0.75 of the offset in pixels. At width 1000 the
        // offset 0.574030 gives 0.000861, about 0.43 of a pixel. The view is left alone in this
        // branch.
        jitter[0] = x * 1.5f / float(current.size[0]);
        jitter[1] = y * 1.5f / float(current.size[1]);
        Mat4Translate(shift, jitter[0], jitter[1], 0);
        Mat4Multiply(projection, shift);
        return;
    }
    // The photo program moves the camera by a share of the world width of one pixel, so that
    // a plan view's samples stay sub-pixel at every zoom.
    const float pixel = current.viewKind == 2 ? 1.0f : current.unitsPerPixel;
    jitter[0] = x * pixel * 1.5f;
    jitter[1] = y * pixel * 1.5f;
    // Sample 0 has no offset and keeps the exact matrices of the context instead of a recomputed
    // inverse.
    if (jitter[0] == 0 && jitter[1] == 0)
        return;
    Mat4Translate(shift, jitter[0], jitter[1], 0);
    Mat4Multiply(camera.view, shift);
    // The world matrix is the inverse of the view and has to follow its shift.
    camera.world = camera.view;
    Mat4Invert(camera.world);
}

// Draws through a context of its own that lives on this stack frame, so each way out must make the
// caller's context current again first.
bool Device::RenderAccumulationSample(RenderItems* items, uint32_t clearColour, RenderProgress* progress, int i,
                                      gpu::TextureView* into, bool wait)
{
    RenderContext* current = RenderContext::Current();
    RenderTarget* target = current->target;
    Mat4 projection;
    Camera camera;
    AccumulationSampleCamera(*current, kSampleOffsets[i][0], kSampleOffsets[i][1], jitter, camera, projection);
    RenderContext sample(current->viewKind, current->purpose, target, nullptr, camera, projection, current->fov,
                         current->nearPlane, current->farPlane, current->id, &current->lighting, false);
    RenderContext::Activate(&sample);
    sample.sampleIndex = i;
    // The light the first sample computes counts within that sample's share of the bar, which
    // the samples' own count then carries on from.
    StageProgress stage(progress, i * 100 / kAccumulationSamples, (i + 1) * 100 / kAccumulationSamples, true);
    RenderNormal(items, clearColour, progress ? &stage : nullptr, wait);
    // The frame may have been abandoned before its lighting, so it must not reach the sum.
    if (progress && progress->IsCancelled()) {
        RenderContext::Activate(current);
        return false;
    }
    // Keeps samples from piling up on the GPU, and makes the deadline test in RenderSlice count
    // finished samples rather than queued ones.
    WaitForGpu();
    // The copy replaces what the accumulation held, which saves clearing it; the samples after it
    // add to it.
    if (i == 0) {
        if (Shader* copy = GetShader(128))
            copy->DrawScreenQuad(into, target->hdr.resource, current->size);
    } else if (auto* add = static_cast<AddSampleShader*>(GetShader(148))) {
        add->Add(into, target->hdr.resource);
    }
    if (progress) {
        const int percent = (i + 1) * 100 / kAccumulationSamples;
        std::wstring format = StringTable::Has(10608) ? LoadStr(10608) : std::wstring(L"Rendering: %d%%");
        wchar_t text[256];
        std::swprintf(text, 256, format.c_str(), percent);
        progress->SetText(text);
        progress->SetPos(percent);
        progress->Continue();
        // Catches a cancel that came in during the calls above. This sample is in the sum by now,
        // but the false answer stops the loop and the sum is not resolved.
        if (progress->IsCancelled()) {
            RenderContext::Activate(current);
            return false;
        }
    }
    RenderContext::Activate(current);
    return true;
}

// Writes the mean of the 32 samples back into hdr, where RenderEpilogue expects the picture. With
// slot 147 empty, hdr keeps the last sample alone.
void Device::ResolveAccumulation(gpu::TextureView* sum)
{
    RenderContext* current = RenderContext::Current();
    if (auto* resolve = static_cast<ResolveShader*>(GetShader(147))) {
        const float scale[4] = {1.0f / 32, 1.0f / 32, 1.0f / 32, 1.0f / 32};
        resolve->Resolve(current->target->hdr.target, sum, scale);
    }
}

void Device::RenderAccumulated(RenderItems* items, uint32_t clearColour, RenderProgress* progress)
{
    RenderContext* current = RenderContext::Current();
    if (!current || !current->target)
        return;
    const int32_t width = current->size[0], height = current->size[1];
    // The accumulation is kept between renders of one size and made again at another. It is the
    // device's own, apart from the one a SlicedRender holds.
    if (accumSize[0] != width || accumSize[1] != height || !accumTexture) {
        gpu::SafeRelease(accumTarget);
        gpu::SafeRelease(accumView);
        gpu::SafeRelease(accumTexture);
        CheckDx(CreateTextureWithViews(gpu::Format::R16G16B16A16_Float, width, height,
                                       &accumTexture, &accumTarget,
                                       &accumView, nullptr),
                __FILE__, __LINE__);
        accumSize[0] = width;
        accumSize[1] = height;
    }
    // Inside RenderNormal this waits for the GPU between passes, so that less work is outstanding
    // at each wait.
    const bool wait = integratedGpu || width > 4000 || height > 4000;
    bool completed = true;
    for (int i = 0; i < kAccumulationSamples && completed; ++i)
        completed = RenderAccumulationSample(items, clearColour, progress, i, accumTarget, wait);
    if (completed)
        ResolveAccumulation(accumView);
    jitter[0] = jitter[1] = 0;
}

bool Device::RenderReflection(const Box3& mirrorBounds, const Plane& plane)
{
    RenderContext* current = RenderContext::Current();
    if (!current || !current->target)
        return false;
    Rect2 screen = kEmptyRect2;
    Rect2FromProjectedBox(screen, mirrorBounds, *current);
    int32_t rect[4];
    Rect2ToPixelRect(screen, rect);
    // The mirror covers no pixels of the view, so no frame is spent on it.
    if (rect[2] <= rect[0] || rect[3] <= rect[1])
        return false;

    // An off-centre projection of just that rectangle, in double precision.
    const double width = current->size[0], height = current->size[1];
    const double n = current->nearPlane, f = current->farPlane;
    // h and w are the height and width of the whole view on the near plane; the pixel rectangle is
    // then cut from them. At width 1000, pixels 250 to 750 give left -w/4 and right w/4, doubling
    // the horizontal scale. Pixel rows count downward, hence height - rect[1] for the top.
    const double h = std::tan(double(current->fov) / 2) * 2 * n, w = double(current->aspect) * h;
    const double left = rect[0] / width * w - w / 2, right = rect[2] / width * w - w / 2;
    const double top = (height - rect[1]) / height * h - h / 2, bottom = (height - rect[3]) / height * h - h / 2;
    Mat4 projection = {};
    projection.m[0] = float(2 * n / (right - left));
    projection.m[5] = float(2 * n / (top - bottom));
    projection.m[8] = float((left + right) / (left - right));
    projection.m[9] = float((top + bottom) / (bottom - top));
    projection.m[10] = float(f / (f - n));
    projection.m[11] = 1;
    projection.m[14] = float(n * f / (n - f));

    // The point of the plane nearest the origin, as the plane is normal · p + d = 0. A mirror
    // facing up is raised by 0.1.
    Vec3 p0 = plane.normal * -plane.d;
    if (plane.normal.y > 0.9f)
        p0.y += 0.1f;
    // A floor or ceiling mirror looks along the vertical: its frame takes z as up instead.
    const Vec3 up = std::fabs(plane.normal.y) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4 frame;
    Mat4LookAt(frame, p0, p0 + plane.normal, up);
    Mat4 inverse = frame;
    Mat4Invert(inverse);
    // Into the mirror's frame, flip its depth axis, and back out. For an upward mirror with d = 0
    // the frame lies at y = 0.1, so a point at height 1 lands at -0.8.
    Mat4 mirror = frame;
    Mat4Scale(mirror, 1, 1, -1);
    Mat4Multiply(mirror, inverse);
    Camera camera;
    camera.view = mirror;
    // The world is reflected first and then seen through the current view, so the reflected
    // picture lines up with the pixels of the mirror.
    Mat4Multiply(camera.view, current->view);
    camera.world = camera.view;
    Mat4Invert(camera.world);

    // Clip at the mirror; a wall mirror's plane moves half an inch back so its frame survives.
    Plane clip = plane;
    // Adding to d shifts the plane against its normal. The test uses the signed y, so a mirror
    // facing down is shifted as well.
    if (plane.normal.y < 0.9f)
        clip.d += 0.5f;
    Mat4 oblique;
    // Uses the mirrored view with the cut-out projection, so both must be complete by now. Without
    // the clip, things behind the mirror could stand in front of the reflection.
    Mat4ObliqueClip(oblique, camera.view, projection, clip);

    RenderTarget* target = current->target;
    gpu::TextureView* output = target->outputView;
    // The nested Render copies its result to the output view, so that is pointed at ldrA
    // meanwhile. It also draws over hdr and the other pictures of this set, so a reflection has to
    // come before the outer frame's RenderNormal, which clears them again.
    target->outputView = target->ldrA.target;
    {
        // Purpose 8 means one sample, no present and no prologue masks met.
        RenderContext reflection(current->viewKind, 8, target, rect, camera, oblique, current->fov, current->nearPlane,
                                 current->farPlane, 0, &current->lighting, false);
        RenderContext::Activate(&reflection);
        Render(nullptr, 0, nullptr);
    }
    RenderContext::Activate(current);
    // The target set is shared with the outer frame, whose own epilogue still needs the real
    // output view.
    target->outputView = output;
    return true;
}
