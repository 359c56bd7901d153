#pragma once

// The immediate context: pipeline state, drawing, clears, copies and maps on the device's
// thread. Bindings follow Direct3D's model (per-stage slots for constant buffers, textures and
// samplers, views bound as targets); the context turns them into GL state when it draws.
//
// Coordinates: clip control is upper-left with depth 0..1, so viewports, scissor rectangles,
// texture rows and read-back rows count from the top, as the renderer's projections expect.
#include "platform/gpu/GpuTypes.h"

#include <cstdint>
#include <memory>

namespace gpu {

constexpr uint32_t kMaxRenderTargets = 8;
constexpr uint32_t kMaxVertexBuffers = 8;
constexpr uint32_t kSlotsPerStage = 16;
// Structured buffers: unordered-access slots with hidden counters, and the structured buffers
// each stage reads, per stage.
constexpr uint32_t kBufferSlots = 8;
// The initial count that keeps a buffer's hidden counter as it is.
constexpr uint32_t kKeepCount = 0xFFFFFFFFu;

class Context
{
public:
    explicit Context(Device* device);
    ~Context();

    void SetRenderTargets(uint32_t count, TextureView* const* targets, TextureView* depthStencil);
    void ClearRenderTarget(TextureView* target, const float rgba[4]);
    void ClearDepthStencil(TextureView* depthStencil, bool clearDepth, bool clearStencil,
                           float depth, uint8_t stencil);
    void SetViewport(const Viewport& vp);
    void SetScissor(int left, int top, int right, int bottom);
    void SetRasterizerState(RasterizerState* state);
    void SetDepthStencilState(DepthStencilState* state, uint32_t stencilRef);
    void SetBlendState(BlendState* state);

    void SetInputLayout(InputLayout* layout);
    void SetVertexBuffers(uint32_t firstSlot, uint32_t count, Buffer* const* buffers,
                          const uint32_t* strides, const uint32_t* offsets);
    void SetIndexBuffer(Buffer* buffer, Format format, uint32_t offset);
    void SetTopology(Topology t);

    void SetShader(ShaderStage stage, Shader* shader);
    void SetConstantBuffers(ShaderStage stage, uint32_t firstSlot, uint32_t count, Buffer* const* buffers);
    void SetShaderResources(ShaderStage stage, uint32_t firstSlot, uint32_t count, TextureView* const* views);
    void SetSamplers(ShaderStage stage, uint32_t firstSlot, uint32_t count, SamplerState* const* samplers);

    void Draw(uint32_t vertexCount, uint32_t firstVertex);
    void DrawIndexed(uint32_t indexCount, uint32_t firstIndex, int32_t baseVertex);
    void DrawIndexedInstanced(uint32_t indexCount, uint32_t instances, uint32_t firstIndex,
                              int32_t baseVertex, uint32_t firstInstance);
    // Compute: HLSL u-registers. A view binds its mip level of every array item (RWTexture2D,
    // RWTexture2DArray); a buffer binds as a storage buffer (RWStructuredBuffer,
    // RWByteAddressBuffer). Views and buffers have separate slot ranges here; a slot holds one
    // of them in the program.
    void SetUnorderedAccessViews(uint32_t firstSlot, uint32_t count, TextureView* const* views);
    void SetUnorderedAccessBuffers(uint32_t firstSlot, uint32_t count, Buffer* const* buffers);
    // Runs the compute program; its writes are visible to every later draw, copy and read.
    void Dispatch(uint32_t x, uint32_t y, uint32_t z);

    // Structured buffers (kMiscBufferStructured). Unordered access for draws and dispatches at
    // u-slots below kBufferSlots, each buffer's hidden counter with it (a program's Append and
    // IncrementCounter count there); initialCounts (null: keep every counter) sets the counter of
    // each buffer that is not kKeepCount, as Direct3D's initial counts do.
    void SetUnorderedAccessBuffers(uint32_t firstSlot, uint32_t count, Buffer* const* buffers,
                                   const uint32_t* initialCounts);
    // Structured buffers a stage reads (StructuredBuffer at t-registers below kBufferSlots);
    // textures keep their own slots.
    void SetShaderResourceBuffers(ShaderStage stage, uint32_t firstSlot, uint32_t count, Buffer* const* buffers);
    // The hidden count of source as a 32-bit value into dest at byte offset.
    void CopyStructureCount(Buffer* dest, uint32_t offset, Buffer* source);
    // Sets every 32-bit value of a buffer.
    void ClearBufferUint(Buffer* buffer, uint32_t value);
    // Sets every texel of an unordered-access view's level (every array item) to the integer
    // values, as many as the format has channels; float formats get the values converted.
    void ClearUnorderedAccessViewUint(TextureView* view, const uint32_t values[4]);
    // Fills every level below the top one of a sampled view's texture from the top level.
    void GenerateMips(TextureView* view);
    // Waits until the GPU has finished everything issued so far, at most timeoutMs: kOk, or
    // kErrDeviceHung after the timeout (a GPU that stops answering counts as lost), or the
    // device's loss reason.
    Result WaitForIdle(uint32_t timeoutMs);
    // One indexed, instanced draw whose five 32-bit arguments (indices per instance, instances,
    // first index, base vertex, first instance) the buffer holds at the byte offset, written by
    // a compute program or by the processor; the bound index buffer, topology and programs.
    void DrawIndexedInstancedIndirect(Buffer* arguments, uint32_t offset);

    // Buffers: WriteDiscard orphans the storage, WriteNoOverwrite maps without waiting (the
    // caller promises not to touch data in flight). Staging textures: Read fills the CPU copy.
    Result Map(Buffer* buffer, MapKind kind, Mapped* out);
    void Unmap(Buffer* buffer);
    Result Map(Texture2D* texture, MapKind kind, Mapped* out);
    void Unmap(Texture2D* texture);
    void UpdateBuffer(Buffer* buffer, const void* data, uint32_t offset, uint32_t bytes);
    // Rows firstRow .. firstRow + rowCount - 1 of level 0 from rows of rowPitch bytes; false
    // when the rows lie outside the texture.
    bool UpdateTextureRows(Texture2D* texture, uint32_t firstRow, uint32_t rowCount, const void* data,
                           uint32_t rowPitch);
    // The whole texture: every level of every array item, as far as both textures have them.
    void CopyResource(Texture2D* dest, Texture2D* source);
    // One level of one array item (subresource = item x mip count + level) into another of the
    // same size; false when either is outside its texture or the sizes differ.
    bool CopySubresource(Texture2D* dest, uint32_t destSubresource, Texture2D* source, uint32_t sourceSubresource);
    // Copies bytes of a buffer back to the CPU (waits for the GPU).
    void ReadBuffer(Buffer* buffer, uint32_t offset, uint32_t bytes, void* dest);
    // Reads level 0 into rows of rowPitch bytes, top row first.
    Result ReadTexture(Texture2D* texture, void* dest, uint32_t rowPitch);

    void Begin(Query* q); // occlusion queries only
    void End(Query* q);
    // The sample count of an occlusion query once the GPU has it (*done), else kFalse.
    Result GetSamples(Query* q, uint64_t* samples, bool* done);
    // kOk (and *done = true) once the GPU passed the query; kFalse while pending. Never waits;
    // flush asks the driver to start the work first.
    Result GetData(Query* q, bool flush, bool* done);

    void ClearState();
    // Forgets what GL state was applied (after the layer drew outside the context).
    void Invalidate();
    void Flush();
    void Finish();

    struct State;

private:
    void Apply(bool indexed);
    void ApplyFramebuffer();
    void ApplyProgram();
    void ApplyVertexInput();
    void ApplyTextures();
    void ApplyUnorderedAccess();
    void ApplyStructuredBuffers(bool compute);
    unsigned ComputeProgramFor(Shader* cs);

    Device* m_device;
    std::unique_ptr<State> m_state;
};

} // namespace gpu
