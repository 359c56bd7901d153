#pragma once

// The GPU device: one OpenGL 4.5 core context (EGL surfaceless off screen, or a Qt window's
// EGL context on screen) and the creation of every object drawn with it.
//
// Threads: the device's context is current on the thread that created the device. Buffers and
// textures may also be created on other threads (terrain tiles are built in parallel): such a
// call borrows a context shared with the device's from a small pool (waiting while all are
// lent), creates the object, waits until the GPU has the data (glFinish) and gives the context
// back, so the object is complete and visible to the device's thread when the call returns.
// A task that runs on the device's thread (a task group's wait runs tasks) creates with the
// device's own context. Everything else (views, states, shaders, drawing) belongs to the
// device's thread.
#include "platform/gpu/GpuTypes.h"

#include <cstddef>
#include <memory>
#include <string>

namespace gpu {

// Contexts shared with the device's that creation off its thread borrows; more callers at once
// wait for one to come back.
constexpr uint32_t kWorkerContexts = 4;

// Where the layer's own diagnostics go (the program's log); set once by the program.
using LogSink = void (*)(const char* line);
void SetLogSink(LogSink sink);

// A part of a texture for a view: sliceCount array items from firstSlice (cube faces +x, -x,
// +y, -y, +z, -z) and mipCount levels from mip.
struct ViewRange
{
    uint32_t firstSlice = 0;
    uint32_t sliceCount = 1;
    uint32_t mip = 0;
    uint32_t mipCount = 1;
};

struct DeviceOptions
{
    // Ask for Mesa's software rasteriser even when a hardware driver exists.
    bool software = false;
    // On screen: the QWindow whose surface the device presents to; null for off screen.
    void* qtWindow = nullptr;
    // Debug output of the driver to the log.
    bool debug = false;
};

struct AdapterInfo
{
    std::string vendor;
    std::string renderer;
    std::string version;
    bool software = false;
    uint64_t dedicatedVideoMemory = 0; // 0 when the driver does not say
    // The OpenGL version the context really gives, and whether it runs compute programs.
    int majorVersion = 0;
    int minorVersion = 0;
    bool computeShaders = false;
};

class Device
{
public:
    // Creates the device and makes its context current on the calling thread. Null on failure,
    // with the reason in *result and a log line.
    static std::unique_ptr<Device> Create(const DeviceOptions& options, Result* result);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Context* GetImmediateContext() { return m_context.get(); }
    const AdapterInfo& Adapter() const { return m_adapter; }
    bool OnScreen() const;

    Result CreateBuffer(const BufferDesc& desc, const void* initialData, Buffer** out);
    // initialData: one level, rows of rowPitch bytes (0: tightly packed). Texture arrays and
    // cubes (arraySize > 1, kMiscTextureCube) are made empty: no initial data, no depth, no
    // staging.
    Result CreateTexture2D(const TextureDesc& desc, const void* initialData, uint32_t rowPitch,
                           Texture2D** out);
    // Every level of every array item (cube faces +x, -x, +y, -y, +z, -z), item after item and
    // level after level; block-compressed formats too. Not for depth or staging textures.
    Result CreateTexture2DFromData(const TextureDesc& desc, const SubresourceData* data, Texture2D** out);
    Result CreateShaderResourceView(Texture2D* texture, Format format, TextureView** out);
    Result CreateRenderTargetView(Texture2D* texture, Format format, TextureView** out);
    // Part views: a sampled view of some items and levels (one item reads as a 2D texture,
    // several as an array), and a target view of one item at one level. Refused outside the
    // texture.
    Result CreateShaderResourceView(Texture2D* texture, Format format, const ViewRange& range, TextureView** out);
    Result CreateRenderTargetView(Texture2D* texture, Format format, const ViewRange& range, TextureView** out);
    Result CreateDepthStencilView(Texture2D* texture, Format format, TextureView** out);
    // What a compute program writes: one mip level (of every array item) through the format's
    // image format; refused for formats without one (sRGB, BGRA, depth, block-compressed).
    Result CreateUnorderedAccessView(Texture2D* texture, Format format, TextureView** out);
    Result CreateUnorderedAccessView(Texture2D* texture, Format format, uint32_t mipLevel, TextureView** out);
    Result CreateSamplerState(const SamplerDesc& desc, SamplerState** out);
    Result CreateRasterizerState(const RasterizerDesc& desc, RasterizerState** out);
    Result CreateDepthStencilState(const DepthStencilDesc& desc, DepthStencilState** out);
    Result CreateBlendState(const BlendDesc& desc, BlendState** out);
    // SPIR-V from CompileHlsl. A shader whose constant buffers are not laid out as std140 is
    // refused with kErrInvalidArg and a log line naming the member; `name` labels that line.
    Result CreateShader(ShaderStage stage, const void* spirv, size_t bytes, const char* name,
                        Shader** out);
    Result CreateInputLayout(const InputElement* elements, uint32_t count, Shader* vertexShader,
                             InputLayout** out);
    Result CreateQuery(Query** out);
    Result CreateOcclusionQuery(Query** out);

    // kOk while the context is usable; kErrDeviceRemoved, kErrDeviceHung or kErrDeviceReset
    // after the driver reported a context loss.
    Result GetDeviceRemovedReason();

    // Presents the back-buffer texture to the window (flipped: GL windows count rows from the
    // bottom); nothing off screen.
    Result Present(Texture2D* backBuffer, bool vsync);
    // Whether the last present showed the very picture of the one before; presents (when given)
    // counts the presents to the window so far, so that a caller tells whether one happened.
    bool PresentedSame(uint64_t* presents = nullptr) const;
    // Whether the presents to come read their picture back to compare it (PresentedSame): a
    // read-back costs milliseconds beside a software frame, and a loop that draws on whatever
    // the picture shows asks nothing of it. Off, a present counts as showing a new picture.
    void ComparePresents(bool compare);
    // Window size in pixels on screen; 0, 0 off screen.
    void WindowSize(int* width, int* height) const;
    // Makes the device's context current on this thread: on its window while that exists, else
    // without a surface, so resources can still be released after the window went.
    void MakeCurrent();

    // Internal to the layer.
    struct Impl;
    Impl& GetImpl() { return *m_impl; }
    void Dispose(Resource* r);
    void CollectGarbage();
    uint64_t NextSerial();

private:
    Device();
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<Context> m_context;
    AdapterInfo m_adapter;
};

} // namespace gpu
