/*
 * Brings up the GPU device, owns the objects the renderer shares, and turns HLSL sources into
 * stage shaders. The constructor publishes g_Device, but the GPU pointers are set in Create, which
 * must run before the other methods that reach the GPU. Create builds in order of dependence and
 * Release takes down users before what they use, with the GPU device last. Shader requests pass
 * through CreateStageShader to LoadOrCompileShader, which tries cached programs before it
 * compiles. Failed waits end in CheckDeviceRemoved, which hands the loss to the core host.
 */
#include "render/Device.h"

#include "core/CheckDx.h"
#include "core/CoreHost.h"
#include "core/Caption.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuBlob.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuHlslCompiler.h"
#include "platform/gpu/GpuQuery.h"
#include "platform/gpu/GpuRasterizerState.h"
#include "platform/gpu/GpuSamplerState.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/BufferMgr.h"
#include "render/Camera.h"
#include "render/GI.h"
#include "render/LightingRecord.h"
#include "render/Geom.h"
#include "render/ProbeMgr.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/ShaderCache.h"
#include "render/TextureViews.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <thread>
#include <unistd.h>

Device* g_Device = nullptr;
// Both GPU pointers are null until Create succeeds and again after Release, so code that can run
// without a GPU tests them first.
gpu::Device* g_D3DDevice = nullptr;
gpu::Context* g_D3DContext = nullptr;

namespace {
constexpr uint32_t kVertexPoolSize = 8388608;
constexpr uint32_t kIndexPoolSize = 524288;
// Limits on what reaches the compiler: definitions after the sixtieth are dropped, and each name
// or value is cut to 99 bytes of UTF-8.
constexpr int kMaxDefinitions = 60;
constexpr size_t kMaxDefinitionText = 99;
// Render purposes of the depth renders.
constexpr uint32_t kSunShadowPurpose = 0x1000000;
// Each purpose is a single bit tested with &, so other bits in a context's purpose do no harm.
constexpr uint32_t kLightShadowPurpose = 0x2000000;
constexpr uint32_t kSnowDepthPurpose = 0x4000000;

// The program's end with a message of the shader cache, formatted as the log's lines are.
__attribute__((format(printf, 1, 2))) void FatalError(const char* format, ...)
{
    // Longer text, such as a long list of compiler messages, is cut to 4095 characters and the
    // terminator.
    char message[4096];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    TheCoreHost().FatalError(message);
}

// Gives 0 when the time cannot be read, which LoadOrCompileShader takes as a missing cache file.
// Other values are ticks of the file clock, good for comparing with each other and not as dates.
int64_t WriteTime(const std::string& path)
{
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(path, ec);
    return ec ? 0 : int64_t(t.time_since_epoch().count());
}

// An empty file counts as read. When the file cannot be opened, bytes keeps its former content, so
// callers must look at the result before they use it.
bool ReadBytes(const std::string& path, std::string* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Creates the parent folder as a side effect, so that a first run can pass. The folder must be
// writable, and the file itself either absent or writable.
bool CanWrite(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path p(path);
    std::filesystem::create_directories(p.parent_path(), ec);
    return access(p.parent_path().c_str(), W_OK) == 0 && (!std::filesystem::exists(p, ec) || access(p.c_str(), W_OK) == 0);
}

std::string Cut(const std::wstring& text)
{
    std::string s = WideToUtf8(text);
    if (s.size() > kMaxDefinitionText)
        s.resize(kMaxDefinitionText);
    return s;
}
} // namespace

namespace {
// Counted up before use, so the first device gets serial 1 and a later device in the same run
// never shares an earlier one's number.
uint64_t g_devicesMade = 0;
} // namespace

Device::Device() : serial(++g_devicesMade)
{
    // The newest device takes over the global pointer; Release clears it only if it still points
    // to the device being released.
    g_Device = this;
}

Device::~Device()
{
    Release();
}

void Device::Create(void* windowHandle)
{
    window = windowHandle;

    // Direct3D's three attempts (11 class, 10 class, software) become two here: the default
    // driver at OpenGL 4.5 core, or Mesa's software rasteriser on request or as the fallback.
    const int type = Settings::GetDeviceType();
    gpu::DeviceOptions options;
    options.qtWindow = window;
    gpu::Result result = gpu::kErrFail;
    std::unique_ptr<gpu::Device> device;
    // Type 0 skips the hardware attempt, 1 gives class 1, and any other value gives class 2. The
    // class is set before the attempt is known to have worked; the fallback below puts it back to
    // 0.
    if (type != 0) {
        device = gpu::Device::Create(options, &result);
        deviceClass = type == 1 ? 1 : 2;
    }
    // Reached with no device in two cases: software was asked for, or the hardware attempt failed.
    if (!device) {
        options.software = true;
        device = gpu::Device::Create(options, &result);
        deviceClass = 0;
    }
    if (!device) {
        // Ends the program with the video-card message, the card's name still empty.
        TheCoreHost().RecoverFromDeviceLoss(result);
        return; // only while a fatal error is already being reported
    }
    // From here m_gpu owns the device until Release deletes it; d3dDevice and the global pointer
    // are further names for the same object.
    m_gpu = device.release();
    const gpu::AdapterInfo& given = m_gpu->Adapter();
    // The lesser class asks for nothing above 10.1, so that is the level it reports; the others
    // report the context's own version.
    featureLevel = deviceClass == 1 ? std::string("10.1")
                                    : std::to_string(given.majorVersion) + "." + std::to_string(given.minorVersion);
    computeShaders = given.computeShaders;
    softwareRasterizer = given.software;
    // Indexed by deviceClass, so the order is software, lesser class, full class.
    static const char* const kTypeLines[] = {"Device type: Software (%s)", "Device type: DX10 (%s)",
                                             "Device type: DX11 (%s)"};
    Log(kTypeLines[deviceClass], featureLevel.c_str());

    d3dDevice = m_gpu;
    context = m_gpu->GetImmediateContext();
    g_D3DDevice = d3dDevice;
    g_D3DContext = context;

    const gpu::AdapterInfo& adapter = m_gpu->Adapter();
    videoCardName = adapter.renderer + " (" + adapter.version + ")";
    const std::string noMemory = WideToUtf8(FormatByteSize(0));
    Log("Video card: %s, dedicated system memory %s, shared system memory %s, dedicated video memory %s",
             videoCardName.c_str(), noMemory.c_str(), noMemory.c_str(),
             WideToUtf8(FormatByteSize(adapter.dedicatedVideoMemory)).c_str());
    // The limit is 1000 MiB: a card reporting 512 MiB is marked as integrated, one with 1 GiB
    // (1073741824 bytes) is not. A reported 0 leaves the flag alone.
    if (adapter.dedicatedVideoMemory && adapter.dedicatedVideoMemory < 1048576000ull)
        integratedGpu = true;
    // A virtual machine's adapter names itself; the driver gives no vendor or device number.
    if (adapter.renderer.size() >= 9 && EqualNoCase(Utf8ToWide(adapter.renderer.substr(0, 9)), L"Parallels")) {
        Log("Parallels detected (vendor=%XH, device=%XH)", 0u, 0u);
        parallelsGpu = true;
    }

    int width = 0, height = 0;
    m_gpu->WindowSize(&width, &height);
    // Off screen there is no window to measure, so a small fixed size stands in for it.
    if (!window)
        width = height = 8;
    // The floor of 2 keeps a window of zero size from asking for an empty texture.
    backBufferSize[0] = std::max(2, width);
    backBufferSize[1] = std::max(2, height);
    Log("Display: %dx%d, Render target: %dx%d", width, height, backBufferSize[0], backBufferSize[1]);
    CheckDx(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm_Srgb, backBufferSize[0], backBufferSize[1], &backBuffer,
                                   &backBufferView, nullptr, nullptr),
            __FILE__, __LINE__);
    EnumDisplayModes();

    CheckDx(m_gpu->CreateQuery(&gpuFence), __FILE__, __LINE__);
    gpu::BufferDesc constants;
    constants.byteWidth = kViewConstantsSize;
    constants.bindFlags = gpu::kBindConstantBuffer;
    CheckDx(m_gpu->CreateBuffer(constants, nullptr, &viewConstants), __FILE__, __LINE__);
    screenQuad = new ScreenQuadGeom();
    pyramid = new PyramidGeom();
    box = new BoxGeom();
    for (int i = 0; i < kLightShadowMapCount; ++i) {
        LightShadowMap& map = lightShadowMaps[i];
        // Each map doubles the edge of the one before: 64, 128, 256 and so on. The typeless 16-bit
        // format lets one texture serve both as a depth target and as a shader resource.
        map.size = 64 << i;
        CheckDx(CreateTextureWithViews(gpu::Format::R16_Typeless, map.size, map.size, nullptr, nullptr,
                                       &map.resourceView, &map.depthView),
                __FILE__, __LINE__);
    }
    CreateStates();
    vertexPool = new BufferMgr(kVertexPoolSize, BufferMgr::kVertexBinding);
    indexPool = new BufferMgr(kIndexPoolSize, BufferMgr::kIndexBinding);
    // One identity instance: a 4 x 4 identity, a 3 x 3 identity as three rows, and a 0.
    const float identity[26] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The 16 + 9 + 1 floats make 104 bytes. An immutable buffer cannot be written later, so its
    // content goes in at creation.
    gpu::BufferDesc instance;
    instance.byteWidth = sizeof identity;
    instance.usage = gpu::Usage::Immutable;
    instance.bindFlags = gpu::kBindVertexBuffer;
    CheckDx(m_gpu->CreateBuffer(instance, identity, &identityInstanceBuffer), __FILE__, __LINE__);
    CreateNeutralTextures();

    // The target wraps the back buffer's view, so the back buffer has to exist by now. The default
    // context is then built on this target, and Release deletes the two in the opposite order.
    mainTarget = new RenderTarget();
    const int32_t mainSize[2] = {8, 8};
    mainTarget->Create(mainSize, backBufferView, true);
    // Perspective over the main target with an identity camera and projection; current until a
    // view makes its own.
    const Camera identityCamera;
    const LightingRecord defaultLighting = LightingRecord::DeviceDefault();
    defaultContext = new RenderContext(2, 1, mainTarget, nullptr, identityCamera, kIdentityMatrix, kPi / 2, 6,
                                       48000, 0, &defaultLighting, false);
    RenderContext::Activate(defaultContext);
    probes = new ProbeMgr();
    // The accumulation needs the fragment lists of a full hardware device: not the software
    // rasteriser, not the lesser class.
    if (deviceClass == 2 && computeShaders && !softwareRasterizer)
        gi = new GI();
}

// Picks the state for the current context's purpose and view. With no current context it passes
// purpose 1, which has none of the shadow or snow bits, and an unmirrored view, so the result is
// one of states 14 to 16.
gpu::RasterizerState* Device::GetDepthRasterState(int cull) const
{
    const RenderContext* current = RenderContext::Current();
    return current ? GetDepthRasterState(cull, current->purpose, current->view)
                   : GetDepthRasterState(cull, 1, kIdentityMatrix);
}

// Maps a cull mode (0 none, 1 back, 2 front) and a render purpose to one of the biased states 8 to
// 16 of CreateStates. For a sun shadow seen through a mirrored view, cull 1 becomes 2 and gives
// state 9: front faces culled, slope bias 2.
gpu::RasterizerState* Device::GetDepthRasterState(int cull, uint32_t purpose, const Mat4& view) const
{
    // Mirroring reverses the winding of triangles, so back and front trade places: 3 - 1 = 2 and 3
    // - 2 = 1. No culling stays as it is.
    if (Mat4IsMirrored(view) && (cull == 1 || cull == 2))
        cull = 3 - cull;
    // Entries by cull mode none, back, front.
    static const int kSunShadow[3] = {10, 8, 9};
    static const int kLightShadow[3] = {13, 11, 12};
    static const int kOther[3] = {16, 14, 15};
    // A cull mode outside the range gets back-face culling with slope bias 2, whatever the
    // purpose.
    if (cull < 0 || cull > 2)
        return rasterStates[8];
    // The sun bit is tested first, so it decides when a purpose carries several of these bits.
    const int* entries = (purpose & kSunShadowPurpose) ? kSunShadow
                         : (purpose & (kLightShadowPurpose | kSnowDepthPurpose)) ? kLightShadow
                                                                                 : kOther;
    return rasterStates[entries[cull]];
}

// Makes three textures of one texel each. In the flat bump the bytes are 80 80 FF FF, so red and
// green decode to about 0 and blue to 1: a normal pointing straight out of the surface.
void Device::CreateNeutralTextures()
{
    // RGBA bytes: white, the flat bump (no tilt), white.
    static const uint32_t kTexels[3] = {0xFFFFFFFFu, 0xFFFF8080u, 0xFFFFFFFFu};
    gpu::TextureDesc desc;
    desc.width = desc.height = 1;
    desc.format = gpu::Format::R8G8B8A8_Unorm;
    desc.usage = gpu::Usage::Immutable;
    desc.bindFlags = gpu::kBindShaderResource;
    for (int i = 0; i < 3; ++i) {
        gpu::Texture2D* texel = nullptr;
        CheckDx(m_gpu->CreateTexture2D(desc, &kTexels[i], 4, &texel), __FILE__, __LINE__);
        // No view is asked for when the texture could not be made; that entry then keeps its
        // former value.
        if (texel)
            CheckDx(m_gpu->CreateShaderResourceView(texel, desc.format, &neutralTextures[i]), __FILE__, __LINE__);
        gpu::SafeRelease(texel);
    }
}

// Fills the sampler and rasterizer arrays from two tables. Other code picks states by number, as
// GetDepthRasterState does, so the row order is part of the contract and new rasterizer rows
// belong at the end.
void Device::CreateStates()
{
    using gpu::AddressMode;
    using gpu::Filter;
    struct SamplerRow
    {
        Filter filter;
        AddressMode u, v, w;
        uint32_t anisotropy;
        gpu::Comparison comparison;
        float border;
    };
    // Row 8 is the shadow comparison sampler. Its border is 1 and its test is less-or-equal, so a
    // lookup beyond the map's edge passes for any depth up to 1 and counts as unshadowed.
    static const SamplerRow rows[10] = {
        {Filter::Anisotropic, AddressMode::Wrap, AddressMode::Wrap, AddressMode::Wrap, 4, gpu::Comparison::Never, 0},
        {Filter::Linear, AddressMode::Wrap, AddressMode::Wrap, AddressMode::Wrap, 0, gpu::Comparison::Never, 0},
        {Filter::Anisotropic, AddressMode::Clamp, AddressMode::Clamp, AddressMode::Clamp, 4, gpu::Comparison::Never, 0},
        {Filter::Linear, AddressMode::Clamp, AddressMode::Clamp, AddressMode::Clamp, 0, gpu::Comparison::Never, 0},
        {Filter::Point, AddressMode::Wrap, AddressMode::Wrap, AddressMode::Wrap, 0, gpu::Comparison::Never, 0},
        {Filter::Point, AddressMode::Clamp, AddressMode::Clamp, AddressMode::Clamp, 0, gpu::Comparison::Never, 0},
        {Filter::Anisotropic, AddressMode::Border, AddressMode::Border, AddressMode::Clamp, 4, gpu::Comparison::Never, 0},
        {Filter::Anisotropic, AddressMode::Border, AddressMode::Border, AddressMode::Clamp, 4, gpu::Comparison::Never, 1},
        {Filter::ComparisonLinear, AddressMode::Border, AddressMode::Border, AddressMode::Clamp, 0,
         gpu::Comparison::LessEqual, 1},
        {Filter::Point, AddressMode::Border, AddressMode::Border, AddressMode::Clamp, 0, gpu::Comparison::Never, 0},
    };
    for (int i = 0; i < kSamplerCount; ++i) {
        // Slots from 10 on repeat the ten rows with a mip bias of -1, which picks one level finer:
        // slot 13 is row 3, linear and clamped, and reads level 2 where slot 3 reads level 3. Slot
        // 18 repeats row 8 and stays unbiased.
        const SamplerRow& row = rows[i % 10];
        gpu::SamplerDesc d;
        d.filter = row.filter;
        d.addressU = row.u;
        d.addressV = row.v;
        d.addressW = row.w;
        d.maxAnisotropy = row.anisotropy;
        d.comparison = row.comparison;
        std::fill(std::begin(d.border), std::end(d.border), row.border);
        // The second set sharpens offline renders, except the shadow comparison sampler.
        d.mipLodBias = i >= 10 && i != 18 ? -1.0f : 0.0f;
        CheckDx(m_gpu->CreateSamplerState(d, &samplers[i]), __FILE__, __LINE__);
    }

    // One line of the table below. Rows that leave out the last value get a constant depth bias of
    // 0.
    struct RasterRow
    {
        gpu::CullMode cull;
        bool scissor;
        bool wireframe;
        bool multisample;
        float slopeBias;
        int32_t bias = 0;
    };
    using gpu::CullMode;
    // Rows 0 to 7 have no depth bias. Rows 8 to 16 come in threes for sun shadows, for light
    // shadows and snow depth, and for other depth renders; within each three the order is back,
    // front, none, which is why the lookup tables of GetDepthRasterState read 10, 8, 9.
    static const RasterRow raster[kRasterStateCount] = {
        {CullMode::Back, false, false, false, 0},  {CullMode::None, false, false, false, 0},
        {CullMode::Front, false, false, false, 0}, {CullMode::Back, true, false, false, 0},
        {CullMode::None, true, false, false, 0},   {CullMode::Front, true, false, false, 0},
        {CullMode::None, false, true, false, 0},   {CullMode::None, false, true, true, 0},
        {CullMode::Back, false, false, false, 2},  {CullMode::Front, false, false, false, 2},
        {CullMode::None, false, false, false, 2},  {CullMode::Back, false, false, false, 2},
        {CullMode::Front, false, false, false, 2}, {CullMode::None, false, false, false, 2},
        {CullMode::Back, false, false, false, 3},  {CullMode::Front, false, false, false, 3},
        {CullMode::None, false, false, false, 3},
        // A pool's or a pond's opening lies 0.1 above the ground: from some hundred feet away that
        // is less than the depth buffer tells apart, and the ground came through the water in
        // stripes. Pulled toward the eye by a few steps of depth it wins wherever it lies on
        // the ground, while ground truly in front of it stays in front.
        {CullMode::Back, false, false, false, -2, -16},
        {CullMode::None, false, false, false, -2, -16},
        {CullMode::Front, false, false, false, -2, -16},
    };
    for (int i = 0; i < kRasterStateCount; ++i) {
        gpu::RasterizerDesc d;
        d.cull = raster[i].cull;
        d.scissor = raster[i].scissor;
        d.fill = raster[i].wireframe ? gpu::FillMode::Wireframe : gpu::FillMode::Solid;
        d.multisample = raster[i].multisample;
        // The slope bias grows with the steepness of the surface as seen from the view, the
        // constant bias does not. Positive values push depth away from the eye, negative ones pull
        // it nearer.
        d.slopeScaledDepthBias = raster[i].slopeBias;
        d.depthBias = raster[i].bias;
        // Set for every state, though Direct3D's rule is that it matters only for lines drawn with
        // multisample off.
        d.antialiasedLines = true;
        CheckDx(m_gpu->CreateRasterizerState(d, &rasterStates[i]), __FILE__, __LINE__);
    }
}

void Device::EnumDisplayModes()
{
    // Display outputs and their mode lists belong to the window system; off screen (and until
    // the viewport reports its screen) the list holds the default mode.
    Log("Adding default resolution");
    // Replaces the list, so a repeated call does not add the mode twice.
    displayModes.assign(1, {1360, 768});
}

// Rebuilds the back buffer at the window's present size. Without a window nothing is rebuilt.
// Needs a device from Create, since m_gpu is used unchecked.
void Device::Resize()
{
    // The counter is shared by all devices and catches a resize that arrives from within another.
    // Each path past the increment has to reach the decrement at the end, or later resizes would
    // be refused for the rest of the run.
    static int resizing = 0;
    if (resizing > 0) {
        Log("Preventing OnResize recursion.");
        return;
    }
    ++resizing;
    int width = 0, height = 0;
    m_gpu->WindowSize(&width, &height);
    if (window) {
        // A minimised window may report 0 x 0; the texture is then 4 x 4.
        width = std::max(4, width);
        height = std::max(4, height);
        Log("Resizing render target: %dx%d", width, height);
        // Bound state holds references to the old back buffer. It is cleared and the pending
        // commands are sent before the views go, so that the old memory can be freed before the
        // new texture is made.
        context->ClearState();
        context->Flush();
        gpu::SafeRelease(backBufferView);
        gpu::SafeRelease(backBuffer);
        backBufferSize[0] = width;
        backBufferSize[1] = height;
        CheckDx(CreateTextureWithViews(gpu::Format::R8G8B8A8_Unorm_Srgb, width, height, &backBuffer, &backBufferView,
                                       nullptr, nullptr),
                __FILE__, __LINE__);
    }
    --resizing;
}

// Does nothing for a result of zero or above. For a failure it logs the reason when the device
// gives one, and calls the core host's recovery either way.
void Device::CheckDeviceRemoved(int32_t result)
{
    if (result >= 0)
        return;
    const char* reason = nullptr;
    // The reason comes from the device, not from result, which may be a general error. Without a
    // device the value is kOk, so no reason is logged.
    switch (m_gpu ? m_gpu->GetDeviceRemovedReason() : gpu::kOk) {
    case gpu::kErrInvalidCall: reason = "invalid call"; break;
    case gpu::kErrDeviceRemoved: reason = "device removed"; break;
    case gpu::kErrDeviceHung: reason = "device hung"; break;
    case gpu::kErrDeviceReset: reason = "device reset"; break;
    case gpu::kErrDriverInternal: reason = "internal error"; break;
    default: break;
    }
    if (reason)
        Log("D3D device removed: %0XH (%s)", static_cast<uint32_t>(result), reason);
    TheCoreHost().RecoverFromDeviceLoss(result);
}

void Device::WaitForGpu()
{
    // Commands still waiting in the context have to be sent first, or the wait could be for work
    // the GPU has not been given.
    context->Flush();
    // Bounded: a GPU that never answers counts as lost instead of holding the thread for good.
    const gpu::Result r = context->WaitForIdle(kGpuWaitMs);
    if (gpu::Failed(r))
        CheckDeviceRemoved(r);
}

// Takes down what Create made and leaves the pointers null. It also serves a device whose Create
// failed, where most members are still null, and it runs again from the destructor if it was
// called before.
void Device::Release()
{
    ReleaseShaderTable();
    ReleaseCascades();
    delete probes;
    probes = nullptr;
    delete gi;
    gi = nullptr;
    // The current context must not go on pointing to a deleted one. A context that some view has
    // made current is left in place.
    if (RenderContext::Current() == defaultContext)
        RenderContext::Activate(nullptr);
    delete defaultContext;
    defaultContext = nullptr;
    delete mainTarget;
    mainTarget = nullptr;
    gpu::SafeRelease(identityInstanceBuffer);
    for (auto*& view : neutralTextures)
        gpu::SafeRelease(view);
    for (auto*& s : samplers)
        gpu::SafeRelease(s);
    for (auto*& s : rasterStates)
        gpu::SafeRelease(s);
    for (LightShadowMap& map : lightShadowMaps) {
        gpu::SafeRelease(map.depthView);
        gpu::SafeRelease(map.resourceView);
        map.size = 0;
    }
    gpu::SafeRelease(backBufferView);
    gpu::SafeRelease(backBuffer);
    gpu::SafeRelease(viewConstants);
    gpu::SafeRelease(gpuFence);
    delete vertexPool;
    delete indexPool;
    vertexPool = indexPool = nullptr;
    delete screenQuad;
    delete pyramid;
    delete box;
    screenQuad = nullptr;
    pyramid = nullptr;
    box = nullptr;
    // Null when Create found no device.
    if (context)
        context->ClearState();
    // The device goes last, since the buffers, views and states above were made by it. The context
    // came from it too, so that pointer is dropped and not deleted.
    delete m_gpu;
    m_gpu = nullptr;
    d3dDevice = nullptr;
    context = nullptr;
    // If a newer Device has been constructed meanwhile, the globals belong to that one and must
    // survive this release.
    if (g_Device == this) {
        g_Device = nullptr;
        g_D3DDevice = nullptr;
        g_D3DContext = nullptr;
    }
}

// Returns the compiled program for one variant, or null after a fatal error; the caller releases
// the blob. In source mode file times decide whether the cached program still holds. Otherwise the
// shipped file, the user's own cache and the copies in memory are tried in that order. Each
// candidate must also unpack for the given definitions.
gpu::Blob* Device::LoadOrCompileShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                       const char* entryPoint, const ShaderDefines* definitions,
                                       const ShaderIncludes* includes, const char* target)
{
    const std::string shipped = ShaderCachePath(variantName, sourcePath, entryPoint, definitions);
    // What the program compiles itself goes to the user's cache folder, never beside the sources.
    const std::string cachePath = ShaderCacheFile(shipped);
    std::string bytes, blobBytes;
    if (TheRenderHost().SourceMode()) {
        const int64_t cacheTime = WriteTime(cachePath);
        // A time of 0 means there is no cached file, so there is nothing to compare with.
        bool compile = cacheTime == 0;
        // A newer source alone forces a compile only if the result can be stored; with a cache
        // that cannot be written, the cached program goes on serving.
        if (!compile && WriteTime(ResolveShaderPath(sourcePath)) > cacheTime && CanWrite(cachePath))
            compile = true;
        if (!compile && includes) {
            for (const std::string& include : *includes)
                if (WriteTime(ResolveShaderPath(Utf8ToWide(include))) > cacheTime)
                    compile = true;
        }
        // A file that is unreadable or does not unpack for these definitions falls through to the
        // steps below.
        if (!compile && ReadBytes(cachePath, &bytes) && UnpackCachedShader(bytes, definitions, &blobBytes))
            return gpu::Blob::Create(blobBytes.data(), blobBytes.size());
        // A program compiled earlier in this run whose file could not be written is found here;
        // without this look it would be compiled again at each request.
        if (KeptShader(cachePath, &bytes) && UnpackCachedShader(bytes, definitions, &blobBytes))
            return gpu::Blob::Create(blobBytes.data(), blobBytes.size());
        return CompileAndCache(sourcePath, entryPoint, definitions, target, cachePath);
    }
    // An installed program reads the programs shipped with its data, else those it compiled
    // itself before.
    const bool haveShipped = ReadBytes(shipped, &bytes);
    if (haveShipped && UnpackCachedShader(bytes, definitions, &blobBytes))
        return gpu::Blob::Create(blobBytes.data(), blobBytes.size());
    // The result is kept apart from the content because bytes still holds the shipped file when
    // this one cannot be opened.
    const bool haveOwn = ReadBytes(cachePath, &bytes);
    if (haveOwn && UnpackCachedShader(bytes, definitions, &blobBytes))
        return gpu::Blob::Create(blobBytes.data(), blobBytes.size());
    const bool kept = KeptShader(cachePath, &bytes);
    if (kept && UnpackCachedShader(bytes, definitions, &blobBytes))
        return gpu::Blob::Create(blobBytes.data(), blobBytes.size());
    // Fatal only when none of the three places had anything. If, say, a shipped file exists but
    // does not unpack for these definitions, the program is compiled from source instead.
    if (!haveShipped && !haveOwn && !kept) {
        FatalError("Error reading %s", shipped.c_str());
        return nullptr;
    }
    // A file compiled for another definition list that shares the name.
    return CompileAndCache(sourcePath, entryPoint, definitions, target, cachePath);
}

// Compiles, then stores the result for later requests. A failed write does not fail the call: the
// blob is returned all the same, and the caller owns it.
gpu::Blob* Device::CompileAndCache(const std::wstring& sourcePath, const char* entryPoint,
                                   const ShaderDefines* definitions, const char* target, const std::string& cachePath)
{
    gpu::Blob* blob = CompileShaderFile(sourcePath, entryPoint, definitions, target, cachePath);
    if (!blob)
        return nullptr;
    // Counts successful compilations, not attempts or cache hits.
    ++shadersCompiled;
    // The definitions are packed with the code, so that unpacking can refuse a program built for a
    // different list.
    const std::string file = PackCachedShader(definitions, blob->Data(), blob->Size());
    if (!WriteShaderCacheFile(cachePath, file)) {
        // A full disk or a read-only cache folder costs only the cache: the program keeps what
        // it compiled for this run and says so once, not once per shader.
        if (!std::exchange(m_cacheNotKeptTold, true))
            Log("Error writing %s: %s; compiled shaders are kept in memory for this run", cachePath.c_str(),
                std::strerror(errno));
        // Kept in the same packed form and under the same path as the file would have had, so
        // LoadOrCompileShader unpacks both alike.
        KeepShaderInMemory(cachePath, file);
    }
    return blob;
}

// Compiles one source file with its definitions. cachePath is used for the log line alone; storing
// is left to CompileAndCache. A missing source or a compile error goes to FatalError, and null is
// returned should that come back.
gpu::Blob* Device::CompileShaderFile(const std::wstring& sourcePath, const char* entryPoint,
                                     const ShaderDefines* definitions, const char* target, const std::string& cachePath)
{
    const std::string resolved = ResolveShaderPath(sourcePath);
    Log("compiling shader %s (%s)", resolved.c_str(), cachePath.c_str());
    gpu::HlslSource source;
    if (!ReadBytes(resolved, &source.text)) {
        FatalError("Shader %s not found", resolved.c_str());
        return nullptr;
    }
    source.path = resolved;
    source.entryPoint = entryPoint;
    source.target = target;
    if (definitions) {
        for (const auto& [name, value] : *definitions) {
            if (source.defines.size() == kMaxDefinitions)
                break;
            // Copies are cut here, while the full definitions go into the cache file.
            source.defines.push_back({Cut(name), Cut(value)});
        }
    }
    gpu::Blob* blob = nullptr;
    std::string messages;
    if (gpu::Failed(gpu::CompileHlsl(source, &blob, &messages))) {
        if (!messages.empty())
            FatalError("Error compiling shader %s: %s", resolved.c_str(), messages.c_str());
        else
            FatalError("Error compiling shader %s", resolved.c_str());
        return nullptr;
    }
    return blob;
}

// The common path of the three stage methods: get the program, create the shader under a name made
// of the resolved path and the entry point, then give up the blob. Null means that no program
// could be had or the device made no shader.
gpu::Shader* Device::CreateStageShader(gpu::ShaderStage stage, const std::wstring& variantName,
                                       const std::wstring& sourcePath, const char* entryPoint,
                                       const ShaderDefines* definitions, const ShaderIncludes* includes,
                                       const char* target)
{
    gpu::Blob* blob = LoadOrCompileShader(variantName, sourcePath, entryPoint, definitions, includes, target);
    if (!blob)
        return nullptr;
    gpu::Shader* shader = nullptr;
    const std::string name = ResolveShaderPath(sourcePath) + " (" + entryPoint + ")";
    CheckDx(m_gpu->CreateShader(stage, blob->Data(), blob->Size(), name.c_str(), &shader), __FILE__, __LINE__);
    // The program's bytes are needed only during creation, and this function holds the reference
    // it was given.
    blob->Release();
    return shader;
}

gpu::Shader* Device::CreateVertexShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                        const char* entryPoint, const ShaderDefines* definitions,
                                        const ShaderIncludes* includes, const char* target)
{
    return CreateStageShader(gpu::ShaderStage::Vertex, variantName, sourcePath, entryPoint, definitions, includes,
                             target);
}

gpu::Shader* Device::CreatePixelShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                       const char* entryPoint, const ShaderDefines* definitions,
                                       const ShaderIncludes* includes, const char* target)
{
    return CreateStageShader(gpu::ShaderStage::Pixel, variantName, sourcePath, entryPoint, definitions, includes,
                             target);
}

gpu::Shader* Device::CreateComputeShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                         const char* entryPoint, const ShaderDefines* definitions,
                                         const ShaderIncludes* includes, const char* target)
{
    // Checked before any cache or compiler work, so a device without compute support gives a quiet
    // null instead of a fatal error. Callers have to be ready for it.
    if (!computeShaders)
        return nullptr;
    return CreateStageShader(gpu::ShaderStage::Compute, variantName, sourcePath, entryPoint, definitions, includes,
                             target);
}
