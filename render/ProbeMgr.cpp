/*
 * Captures the surroundings of the eye into a cube map, filters it for reflections and fades it in
 * over the previous one. Update drives this as a state machine in captureState: 0 to 5 render a
 * face each, 6 makes mip levels, 7 prefilters, 8 blends, 9 rests and -1 waits for the eye to
 * settle. Captures go to currentSet, the last finished one is in previousSet, and blendSet holds
 * the mix of both. GetEnvironmentMap picks the cube for a context and falls back to default maps
 * by hour until a capture has finished.
 */
#include "render/ProbeMgr.h"

#include "core/CheckDx.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/CubeTexture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/Camera.h"
#include "render/ProbeSet.h"
#include "render/RenderHost.h"
#include "render/shaders/BlendShader2.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/CalcSpecularShader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kCalcSpecularSlot = 141, kBlendSlot = 143, kBlurSlot = 132;
constexpr float kBlendSeconds = 3;
} // namespace

bool ProbeMgr::ComputeAvailable()
{
    // One test for probes and prefiltering alike: a software device or one without compute
    // programs would hand out cubes nothing ever filled.
    return g_Device && g_D3DDevice && g_Device->deviceClass == 2 && g_Device->computeShaders;
}

// Without compute support no sets or cubes are created here; Update then stops at its own checks
// and GetEnvironmentMap uses the default maps.
ProbeMgr::ProbeMgr()
{
    if (!ComputeAvailable())
        return;
    const int32_t size[2] = {faceSize, faceSize};
    captureTarget.Create(size, nullptr, true);
    currentSet = new ProbeSet(faceSize);
    blendSet = new ProbeSet(faceSize);
    mipCount = currentSet->mipCount;
    gpu::TextureDesc desc;
    desc.width = desc.height = uint32_t(faceSize);
    // Update copies the filtered cube into this one with CopyResource, which needs the same size,
    // format, mip count and array size in both.
    desc.mipLevels = uint32_t(std::max(mipCount, 1));
    desc.arraySize = 6;
    desc.format = gpu::Format::R11G11B10_Float;
    desc.bindFlags = gpu::kBindShaderResource;
    desc.miscFlags = gpu::kMiscTextureCube;
    gpu::Result r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &outputCube);
    CheckDx(r, __FILE__, __LINE__);
    if (!gpu::Failed(r)) {
        // This view is created once and stays valid across captures, since later results are
        // copied into the same texture.
        r = g_D3DDevice->CreateShaderResourceView(outputCube, desc.format, &outputView);
        CheckDx(r, __FILE__, __LINE__);
    }
}

ProbeMgr::~ProbeMgr()
{
    // Each slot owns one reference, taken by FixedCube or returned by LoadDefaultMap.
    for (gpu::TextureView** v : {&m_day, &m_night, &m_sunrise, &m_black, &m_preview})
        gpu::SafeRelease(*v);
    delete previousSet;
    delete currentSet;
    delete blendSet;
    gpu::SafeRelease(outputView);
    gpu::SafeRelease(outputCube);
}

// Dropping previousSet does more than free memory: the next Update that gets past its checks sees
// none and runs a whole capture in one call, and until then GetEnvironmentMap gives the default
// maps.
void ProbeMgr::Release()
{
    captureState = 0;
    delete previousSet;
    previousSet = nullptr;
}

Mat4 ProbeMgr::FaceProjection()
{
    Mat4 p = {};
    // A 90 degree view: 1 / tan(45 degrees) is 1, so six faces meet without gaps or overlap.
    p.m[0] = p.m[5] = 1.0f / std::tan(kPi / 4);
    // Matches the near 1 and far 48000 that RenderFace passes: far / (far - near) is just above 1.
    // With m[11] = 1, w becomes z, so a point at z = 1 gets depth 0.
    p.m[10] = 1.0000209f;
    p.m[11] = 1;
    p.m[14] = -1.0000209f;
    p.m[15] = 0;
    return p;
}

Mat4 ProbeMgr::FaceView(const Vec3& position, int face)
{
    // Each row holds the turn about X and then about Y. No row uses both, so the order of the two
    // rotations below does not matter.
    static const float kAngles[6][2] = {{0, -kPi / 2}, {0, kPi / 2}, {kPi / 2, 0}, {-kPi / 2, 0}, {0, 0}, {0, kPi}};
    Mat4 view = kIdentityMatrix;
    if (position.x != 0 || position.y != 0 || position.z != 0)
        Mat4Translate(view, -position.x, -position.y, -position.z);
    const int f = std::clamp(face, 0, 5);
    Mat4RotateY(view, kAngles[f][1]);
    Mat4RotateX(view, kAngles[f][0]);
    return view;
}

// Does up to three separate jobs: render a face, make the mip levels, prefilter. A face outside 0
// to 5 skips the rendering, which is how Update asks for the later jobs alone with -1.
void ProbeMgr::RenderFace(ProbeSet* set, const Vec3& position, RenderTarget* target, int face, bool generateMips,
                          bool prefilter)
{
    if (!set || !set->radiance || !g_Device || !g_D3DContext)
        return;
    gpu::Context* c = g_D3DContext;
    if (face >= 0 && face < 6 && target) {
        Camera camera;
        camera.view = FaceView(position, face);
        camera.world = camera.view;
        Mat4Invert(camera.world);
        RenderContext* previous = RenderContext::Current();
        // The second argument is the purpose. For 16 GetEnvironmentMap returns the black cube, so
        // a capture is not lit by an earlier probe.
        RenderContext faceContext(2, 16, target, nullptr, camera, FaceProjection(), kPi / 2, 1, 48000,
                                  previous ? previous->id : 0, previous ? &previous->lighting : nullptr, true);
        RenderContext::Activate(&faceContext);
        gpu::TextureView* outerOutput = target->outputView;
        // The capture target serves all six faces, so its output is pointed at the wanted face for
        // this render only and put back afterwards.
        target->outputView = set->radianceTargets[face];
        g_Device->Render(faceItems, 0, nullptr);
        ++facesRendered;
        target->outputView = outerOutput;
        // The face is unbound as a target before the blur reads it as a texture.
        c->SetRenderTargets(0, nullptr, nullptr);
        if (auto* blur = static_cast<BlurShader*>(g_Device->GetShader(kBlurSlot))) {
            const int32_t size[2] = {set->size, set->size};
            // The face is both source and destination, with the capture target's ldrA as the
            // intermediate.
            blur->Blur(set->radianceTargets[face], set->radianceResources[face], set->radianceResources[face],
                       target->ldrA.target, target->ldrA.resource, size, 1);
        }
        c->SetRenderTargets(0, nullptr, nullptr);
        // faceContext is a local object and must not stay active after this block.
        RenderContext::Activate(previous);
    }
    if (generateMips)
        c->GenerateMips(set->radianceCube);
    if (prefilter)
        if (auto* calc = static_cast<CalcSpecularShader*>(g_Device->GetShader(kCalcSpecularSlot)))
            calc->Prefilter(set->filtered, set->filteredMipUavs.data(), set->radiance, set->radianceCube,
                            uint32_t(set->size), uint32_t(set->mipCount));
}

// Advances the capture. With an earlier probe to show, each call does one step, which spreads the
// cost over frames; without one, the loop below runs through to state 9 in this call.
void ProbeMgr::Update()
{
    facesRendered = 0;
    RenderContext* context = RenderContext::Current();
    if (!context || !ComputeAvailable() || g_Device->softwareRasterizer || !currentSet ||
        !(context->lighting.featureFlags & 0x20))
        return;
    const double now = TheRenderHost().ProgramTime();
    const float hour = context->lighting.hour;
    // A changed hour or mode makes the old probe wrong everywhere, so it is dropped in the else
    // branch. If both are unchanged, only the eye's distance from the probe counts.
    if (std::fabs(hour - probeHour) <= 1e-5f && context->lighting.mode == probeMode) {
        // A blend in progress is left to finish, however far the eye moves.
        if (captureState != 8) {
            const Vec3 d3 = {context->eye.x - probePosition.x, context->eye.y - probePosition.y,
                             context->eye.z - probePosition.z};
            const float d = std::sqrt(d3.x * d3.x + d3.y * d3.y + d3.z * d3.z);
            if (captureState == -1) {
                // While waiting, a change of distance by more than 1 restarts the two-second
                // deadline, so a moving eye does not set off one capture after another.
                if (std::fabs(d - lastDistance) > 1) {
                    lastDistance = d;
                    settleDeadline = float(now + 2);
                } else if (now >= double(settleDeadline)) {
                    captureState = 0;
                }
            } else if (d > 12) {
                lastDistance = d;
                // A finished probe is kept and goes to waiting. A capture still under way starts
                // again at the new eye position, since faces taken from different places would not
                // fit together.
                captureState = captureState == 9 ? -1 : 0;
            }
        }
    } else {
        Release();
    }
    if (captureState == 9 || captureState == -1)
        return;
    // Noted before the loop because state 8 creates previousSet itself; testing the pointer later
    // would end the loop too early.
    const bool hadPrevious = previousSet != nullptr;
    do {
        switch (captureState) {
        case 0:
            // Position, hour and mode are fixed with the first face, and the five other faces use
            // the stored position although the eye may move on between calls.
            probePosition = context->eye;
            probeHour = hour;
            probeMode = context->lighting.mode;
            [[fallthrough]];
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            RenderFace(currentSet, probePosition, &captureTarget, captureState, false, false);
            ++captureState;
            break;
        // Mip levels are made once all six faces exist and before state 7, which passes the cube
        // and its mip count to the prefilter.
        case 6:
            RenderFace(currentSet, probePosition, &captureTarget, -1, true, false);
            ++captureState;
            break;
        case 7:
            RenderFace(currentSet, probePosition, &captureTarget, -1, false, true);
            ++captureState;
            blendStart = float(now);
            [[fallthrough]];
        case 8: {
            if (!previousSet) {
                previousSet = new ProbeSet(faceSize);
                // A start three seconds back makes t equal to 1, so a first probe appears at once
                // instead of fading from an empty set.
                blendStart = float(now) - kBlendSeconds;
            }
            if (!hadPrevious)
                blendStart = float(now) - kBlendSeconds;
            // Runs from 0 to 1 over the blend: 1.5 seconds after blendStart it is 0.5. The test
            // below leaves room for rounding.
            const float t = (float(now) - blendStart) / kBlendSeconds;
            if (t >= 0.99999f) {
                if (outputCube && currentSet->filtered)
                    g_D3DContext->CopyResource(outputCube, currentSet->filtered);
                // The swap comes after the copy. The set just captured becomes the one to fade
                // from next time, and the older one is free to be overwritten by the next capture.
                std::swap(previousSet, currentSet);
                captureState = 9;
                // The context may still hold the blend cube; from state 9 on, the lookup gives
                // outputView instead.
                context->probe = GetEnvironmentMap(*context);
            } else if (auto* blend = static_cast<BlendShader2*>(g_Device->GetShader(kBlendSlot))) {
                const int32_t size[2] = {faceSize, faceSize};
                blend->BlendCubes(blendSet->filteredTargets.data(), previousSet->filteredResources.data(),
                                  currentSet->filteredResources.data(), std::max(t, 0.0f), size,
                                  std::min({blendSet->mipCount, previousSet->mipCount, currentSet->mipCount}));
            }
            break;
        }
        default:
            captureState = 9;
            break;
        }
    } while (!hadPrevious && captureState != 9);
}

// The hour is cut to a whole number, so 18.9 still counts as 18 and gets the sunrise map, while 19
// gives night. NaN and infinity count as noon.
const wchar_t* ProbeMgr::DefaultMapForHour(float hour)
{
    const int h = std::clamp(std::isfinite(hour) ? int(hour) : 12, 0, 23);
    if (h <= 5 || h >= 19)
        return L"data\\sky\\default_env_night.dds";
    if (h == 6 || h == 18)
        return L"data\\sky\\default_env_sunrise.dds";
    return L"data\\sky\\default_env_day.dds";
}

// Loads on first use and takes its own reference for the slot. If the load fails, the slot stays
// null and the next call tries again.
gpu::TextureView* ProbeMgr::FixedCube(gpu::TextureView*& slot, const wchar_t* path)
{
    if (!slot)
        if (CubeTexture* cube = TheDesignHost().LoadCubeTexture(path, 0); cube && cube->view) {
            slot = cube->view;
            slot->AddRef();
        }
    return slot;
}

// The order of the tests matters: captures get black before anything else, then the captured probe
// is considered, then the hour's default map. Callers get the pointer without a reference of their
// own.
gpu::TextureView* ProbeMgr::GetEnvironmentMap(const RenderContext& context)
{
    if (context.purpose == 16)
        return FixedCube(m_black, L"data\\default\\black_cube.dds");
    if (previousSet && (context.viewKind == 2 || context.viewKind == -1)) {
        if (context.purpose == 32)
            return FixedCube(m_preview, L"data\\default\\previewenv.dds");
        if (context.lighting.featureFlags & 0x20) {
            // During the blend the mix is returned; in the other states outputView still holds the
            // last finished probe, so a capture under way is not visible.
            if (captureState == 8 && blendSet && blendSet->filteredCube)
                return blendSet->filteredCube;
            if (outputView)
                return outputView;
        }
    } else if (context.purpose == 32) {
        return FixedCube(m_preview, L"data\\default\\previewenv.dds");
    }
    const wchar_t* path = DefaultMapForHour(context.lighting.hour);
    // Compares pointers, not text, and so relies on DefaultMapForHour returning the same literal
    // for the same part of the day. A path built at run time would always fall to the day slot.
    gpu::TextureView*& slot = path == DefaultMapForHour(0) ? m_night : path == DefaultMapForHour(6) ? m_sunrise : m_day;
    if (!slot)
        slot = LoadDefaultMap(path);
    return slot;
}

// Prefilters a default map as the probes are, so that both react alike to roughness. Whenever a
// view is returned, it carries one reference for the caller; the paths that hand back the loaded
// cube therefore call AddRef.
gpu::TextureView* ProbeMgr::LoadDefaultMap(const std::wstring& path)
{
    CubeTexture* cube = TheDesignHost().LoadCubeTexture(path, kCubeHdr);
    if (!cube || !cube->view)
        return nullptr;
    gpu::TextureView* loaded = cube->view;
    auto* prefilter = g_Device ? static_cast<CalcSpecularShader*>(g_Device->GetShader(kCalcSpecularSlot)) : nullptr;
    const uint32_t edge = uint32_t(std::max(faceSize, 1)), mips = uint32_t(std::clamp(mipCount, 1, 16));
    // The prefilter call below passes one edge and one mip count for both source and result, so a
    // cube of another size is used as loaded.
    if (!prefilter || !ComputeAvailable() || cube->width != edge || uint32_t(cube->mipLevels) != mips) {
        loaded->AddRef();
        return loaded;
    }
    // The probe set's filtered cube: six array items of every level, each level writable.
    gpu::TextureDesc desc;
    desc.width = desc.height = edge;
    desc.mipLevels = mips;
    desc.arraySize = 6;
    desc.format = gpu::Format::R11G11B10_Float;
    desc.bindFlags = gpu::kBindShaderResource | gpu::kBindUnorderedAccess;
    gpu::Texture2D* filtered = nullptr;
    std::vector<gpu::TextureView*> levels(mips, nullptr);
    gpu::Texture2D* result = nullptr;
    gpu::TextureView* resultView = nullptr;
    gpu::Result r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &filtered);
    CheckDx(r, __FILE__, __LINE__);
    // Each level needs its own writable view; the loop stops at the first failure and the later
    // entries stay null.
    for (uint32_t mip = 0; mip < mips && !gpu::Failed(r); ++mip) {
        r = g_D3DDevice->CreateUnorderedAccessView(filtered, desc.format, mip, &levels[mip]);
        CheckDx(r, __FILE__, __LINE__);
    }
    if (!gpu::Failed(r)) {
        prefilter->Prefilter(filtered, levels.data(), loaded->GetTexture(), loaded, edge, mips);
        // The filtered texture is writable but not marked as a cube, so its content is copied into
        // a second texture of the same shape that can be read as one.
        desc.bindFlags = gpu::kBindShaderResource;
        desc.miscFlags = gpu::kMiscTextureCube;
        r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &result);
        CheckDx(r, __FILE__, __LINE__);
        if (!gpu::Failed(r)) {
            g_D3DContext->CopyResource(result, filtered);
            r = g_D3DDevice->CreateShaderResourceView(result, desc.format, &resultView);
            CheckDx(r, __FILE__, __LINE__);
        }
    }
    for (gpu::TextureView*& v : levels)
        gpu::SafeRelease(v);
    gpu::SafeRelease(filtered);
    gpu::SafeRelease(result); // the view keeps it
    // If any creation step failed, the unfiltered map is still better than none.
    if (!resultView) {
        loaded->AddRef();
        return loaded;
    }
    return resultView;
}
