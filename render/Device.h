#pragma once

// The one renderer object: the GPU device and its immediate context, the back buffer, the
// fixed sampler and rasterizer sets, the per-view constants, the transient-buffer pools and
// the fixed geometries. Every render of every view goes through it.
#include "core/Vec3.h"
#include "platform/gpu/GpuTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BufferMgr;
class RenderTarget;
struct Mat4;
struct RenderContext;
class ScreenQuadGeom;
class PyramidGeom;
class BoxGeom;
class RenderItems;
struct Box3;
struct Plane;
class RenderProgress;
class Shader;
class ProbeMgr;
class GI;
class Camera;

// A definition list of a shader compile; null (absent) differs from empty.
using ShaderDefines = std::vector<std::pair<std::wstring, std::wstring>>;
using ShaderIncludes = std::vector<std::string>;

// A still render of one context made over several calls (Device::RenderSlice), so that the
// window draws and answers between them: the samples so far, kept in an accumulation of the
// render's own, and the next sample to draw.
struct SlicedRender
{
    SlicedRender() = default;
    ~SlicedRender();
    SlicedRender(const SlicedRender&) = delete;
    SlicedRender& operator=(const SlicedRender&) = delete;
    void Release();

    int nextSample = 0;
    bool done = false;
    gpu::Texture2D* accumTexture = nullptr;
    gpu::TextureView* accumTarget = nullptr;
    gpu::TextureView* accumView = nullptr;
    int32_t accumSize[2] = {0, 0};
};

struct DisplayMode
{
    int width, height;
};

struct LightShadowMap
{
    int32_t size = 0;
    gpu::TextureView* depthView = nullptr;
    gpu::TextureView* resourceView = nullptr;
};

constexpr int kSamplerCount = 20;
constexpr int kRasterStateCount = 20;
// The first of the three states (cull back, none, front, as the first three) that pull what they
// draw toward the eye: the terrain openers, which lie a hair above the ground they hide.
constexpr int kOpenerRasterStates = 17;
constexpr int kLightShadowMapCount = 5;
constexpr uint32_t kViewConstantsSize = 624;
// The longest a wait for the GPU lasts before the device is taken for lost.
constexpr uint32_t kGpuWaitMs = 10000;

class Device
{
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // window: the on-screen window (a QWindow) or null for an off-screen device.
    void Create(void* window);
    void Release();
    void Resize();
    void EnumDisplayModes();
    void CheckDeviceRemoved(int32_t result);
    void WaitForGpu();
    // The rasterizer state of depth renders for a cull mode (0 none, 1 back, 2 front) under a
    // render purpose and view: a mirrored view swaps back and front; the sun shadow, the light
    // shadow and snow depth renders, and all others each have their three states.
    // For the current render context; the second form names the purpose and view itself.
    gpu::RasterizerState* GetDepthRasterState(int cull) const;
    gpu::RasterizerState* GetDepthRasterState(int cull, uint32_t purpose, const Mat4& view) const;
    // The same state as the plant depth shaders ask for it.
    gpu::RasterizerState* GetDepthRasterizerState(int cull) const { return GetDepthRasterState(cull); }

    // Shader programs (the blob is SPIR-V) and their cache below each source's "release" folder.
    gpu::Blob* LoadOrCompileShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                   const char* entryPoint, const ShaderDefines* definitions,
                                   const ShaderIncludes* includes, const char* target);
    gpu::Blob* CompileShaderFile(const std::wstring& sourcePath, const char* entryPoint,
                                 const ShaderDefines* definitions, const char* target,
                                 const std::string& cachePath);
    gpu::Shader* CreateVertexShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                    const char* entryPoint, const ShaderDefines* definitions,
                                    const ShaderIncludes* includes, const char* target);
    gpu::Shader* CreatePixelShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                   const char* entryPoint, const ShaderDefines* definitions,
                                   const ShaderIncludes* includes, const char* target);
    gpu::Shader* CreateComputeShader(const std::wstring& variantName, const std::wstring& sourcePath,
                                     const char* entryPoint, const ShaderDefines* definitions,
                                     const ShaderIncludes* includes, const char* target);

    // The frame of the current render context (DeviceRender.cpp). items null: the whole design;
    // clearColour packs red in the lowest byte.
    void Render(RenderItems* items, uint32_t clearColour, RenderProgress* progress);
    void RenderNormal(RenderItems* items, uint32_t clearColour, RenderProgress* progress, bool waitForGpu);
    void RenderAccumulated(RenderItems* items, uint32_t clearColour, RenderProgress* progress);
    // The frame of Render for the current context, its samples drawn from slices.nextSample on
    // for budgetMs (one at least); the picture of Render once it answers true. The context and
    // its target set must stay the same from slice to slice.
    bool RenderSlice(RenderItems* items, uint32_t clearColour, SlicedRender& slices, int budgetMs);
    // A piece of the programs' compile ahead of a sliced render's first sample, which a software
    // renderer does at the first draw of each program and state and which is most of that
    // sample: piece 0 the prologue (the sun's cascades), pieces 1 to 4 a sample with only one
    // range of the shader table drawn, piece 5 a sample added to the sum. Drawn into the current
    // context (a small one of the render's kind and purpose), whose picture is thrown away; true
    // after the last.
    bool RenderWarmUp(RenderItems* items, uint32_t clearColour, SlicedRender& slices, int piece);
    static constexpr int kWarmUpPieces = 6;
    // The slices' own accumulation at the size (made again, from its first sample, at another).
    void MakeSliceAccumulation(SlicedRender& slices, int32_t width, int32_t height);
    // Renders the scene mirrored in plane (unit normal, offset) into ldrA of the current target
    // set, limited to the screen rectangle of the mirror's bounds; false when that is empty.
    bool RenderReflection(const Box3& mirrorBounds, const Plane& plane);
    // Renders the four sun shadow cascades of the current context (DeviceShadows.cpp) and fills
    // matrices 0 to 3 with their view-projections. items with their own shadow casters bound
    // the depth range; otherwise the design's casters serve.
    void RenderSunShadows(RenderItems* items, Mat4* matrices);
    // One spot light's shadow map of size x size into depthView: the design's casters inside
    // the light's cone (coneAngle radians, out to range) seen through lightView and projection.
    void RenderLightShadow(gpu::TextureView* depthView, const Mat4& lightView, const Mat4& projection, int32_t size,
                           float coneAngle, float range, float nearPlane);
    // The snow's 1024 x 1024 height map into depthView: the design's snow-depth items seen
    // through the view (from above) and the projection.
    void RenderSnowDepth(gpu::TextureView* depthView, const Mat4& view, const Mat4& projection, float nearPlane,
                         float farPlane);
    void ReleaseCascades();
    // The shader of a table slot; null outside the table or before it is filled.
    Shader* GetShader(int slot) const;
    // Destroys every shader of the table and the accumulation buffer.
    void ReleaseShaderTable();

    // Counts the devices of the process: work kept for one device (a thumbnail half made) knows
    // a later device at the same address for another.
    const uint64_t serial;
    void* window = nullptr;
    gpu::Device* d3dDevice = nullptr;
    gpu::Context* context = nullptr;
    gpu::TextureView* backBufferView = nullptr;
    gpu::Texture2D* backBuffer = nullptr;
    int32_t backBufferSize[2] = {0, 0};
    std::string videoCardName;
    std::vector<DisplayMode> displayModes;
    bool lowMemoryAdapter = false;
    gpu::SamplerState* samplers[kSamplerCount] = {};
    gpu::RasterizerState* rasterStates[kRasterStateCount] = {};
    BufferMgr* vertexPool = nullptr;
    BufferMgr* indexPool = nullptr;
    gpu::Buffer* identityInstanceBuffer = nullptr;
    // One-texel pictures the mesh programs read where a material has no picture or its picture
    // has no GPU view (not loaded, or no loader installed): white colour, flat bump, white
    // second picture. Made with the device, so a missing picture never draws black.
    gpu::TextureView* neutralTextures[3] = {};
    gpu::Buffer* viewConstants = nullptr;
    ScreenQuadGeom* screenQuad = nullptr;
    PyramidGeom* pyramid = nullptr;
    BoxGeom* box = nullptr;
    RenderTarget* mainTarget = nullptr;
    LightShadowMap lightShadowMaps[kLightShadowMapCount];
    int32_t renderDepth = 0;
    bool offlineRender = false;
    // While set, a plan picture rendered for a file or a printer shows the grid as the screen does
    // rather than by the print settings.
    bool screenLook = false;
    int32_t offlineDpi = 96;
    bool noAccumulation = false;
    bool printing = false;
    // Raised by the scene around each object drawn dimmed (not on the current layer): shaders
    // that take a colour pass their dim value while it is above 0.
    int32_t dimmedDrawing = 0;
    // Set while a VR headset shows the view: its eyes get no sharpening.
    bool headsetInUse = false;
    float jitter[2] = {0, 0};
    int32_t deviceClass = 2;
    // What the context really gives: its OpenGL version ("4.5"), and whether compute programs
    // run on it, the one test of every compute pass.
    std::string featureLevel = "11.0";
    bool computeShaders = false;
    // Mesa's software rasteriser: compute programs run, but a probe capture or a GI batch
    // costs seconds a frame there, so both stay off.
    bool softwareRasterizer = false;
    // The context of the main target, current until a view draws; made by Create.
    RenderContext* defaultContext = nullptr;
    bool basicDisplayDriver = false;
    bool integratedGpu = false;
    bool parallelsGpu = false; // the adapter belongs to a Parallels virtual machine
    gpu::Query* gpuFence = nullptr;
    std::vector<Shader*> shaders; // the shader table, filled by CreateAllShaders
    // How many programs this device compiled from their sources (none read from a cache), and
    // where CreateAllShaders shows its count while it compiles (minutes on a software
    // renderer); a table read whole from the cache shows nothing.
    uint32_t shadersCompiled = 0;
    RenderProgress* compileProgress = nullptr;
    bool ownsShaders = true;      // the table's shaders are deleted with the device
    int32_t reducedDrawDepth = 0;
    bool inRenderNormal = false;
    gpu::Texture2D* accumTexture = nullptr;
    gpu::TextureView* accumTarget = nullptr;
    gpu::TextureView* accumView = nullptr;
    int32_t accumSize[2] = {0, 0};
    // The sun shadow cascades (R16 depth), their edge, and the camera of their last full update.
    gpu::Texture2D* cascadeTextures[4] = {};
    gpu::TextureView* cascadeDepthViews[4] = {};
    gpu::TextureView* cascadeViews[4] = {};
    int32_t cascadeSize = 0;
    Vec3 cascadeEye = {9999999.0f, 0, 0};
    Vec3 cascadeForward = {0, 0, 0};
    // The camera of the last full update forgotten: the next frame draws every cascade, also for
    // a camera that stands still (a still camera's far cascades are otherwise drawn a frame in
    // two, four or eight, and a picture that rests keeps what they held).
    void ForgetShadowCamera() { cascadeEye = {9999999.0f, 0, 0}; }
    // The program's frame counter and whether this frame's scene update rebuilt an object: both
    // decide which far cascades a still camera refreshes. Set by the program before each frame.
    uint32_t frameNumber = 0;
    bool sceneRebuilt = false;
    // The cascades each of the last sun shadow renders drew (bit i: cascade i).
    uint32_t cascadesDrawn = 0;
    // The environment maps of the lit passes, made with the device; the global-illumination
    // accumulation when there is one. Both owned.
    ProbeMgr* probes = nullptr;
    GI* gi = nullptr;

private:
    // Compiles and writes the cache file; what cannot be written is kept in memory instead.
    gpu::Blob* CompileAndCache(const std::wstring& sourcePath, const char* entryPoint,
                               const ShaderDefines* definitions, const char* target, const std::string& cachePath);
    void CreateStates();
    void CreateNeutralTextures();
    gpu::Shader* CreateStageShader(gpu::ShaderStage stage, const std::wstring& variantName,
                                   const std::wstring& sourcePath, const char* entryPoint,
                                   const ShaderDefines* definitions, const ShaderIncludes* includes,
                                   const char* target);
    // The parts of Render around its samples: the shared state they read, made for the current
    // context; the copy to the output view and the present.
    void RenderPrologue(RenderItems* items);
    void RenderEpilogue();
    bool Accumulates(const RenderContext& current) const;
    // Accumulation sample i drawn and added into the sum; false when the progress was cancelled.
    bool RenderAccumulationSample(RenderItems* items, uint32_t clearColour, RenderProgress* progress, int i,
                                  gpu::TextureView* into, bool wait);
    void ResolveAccumulation(gpu::TextureView* sum);
    gpu::Device* m_gpu = nullptr; // owned; d3dDevice is its published copy
    bool m_cacheNotKeptTold = false;
};

// The camera, projection and jitter values of the accumulation sample at pixel offset (x, y) of
// the current context.
void AccumulationSampleCamera(const RenderContext& current, float x, float y, float jitter[2], Camera& camera,
                              Mat4& projection);

// Process-wide: the renderer's device and copies of its GPU device and immediate context.
extern Device* g_Device;
extern gpu::Device* g_D3DDevice;
extern gpu::Context* g_D3DContext;
