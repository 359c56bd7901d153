/*
 * Loads shader programs from their source files, reloads them when a file changes, and moves
 * per-draw items between a queue and a free list. Load compiles the programs and records file
 * times, which CheckReload compares when the activation stamp has changed. TakeItem hands out an
 * item, QueueItem appends it, and RecycleItems resets it and returns it to a free list, a child's
 * if its index names one. DrawScreenQuad checks for a reload first, then copies the texture
 * directly or draws the quad.
 */
#include "render/shaders/Shader.h"

#include "core/CheckDx.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuInputLayout.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/ScopedRenderContext.h"
#include "render/ScreenRectTransform.h"
#include "render/ShaderCache.h"
#include "render/shaders/ShaderItem.h"

#include <algorithm>
#include <filesystem>

// The result is a raw tick count, good only for comparing with another result of this function. A
// file that vanishes turns to 0 and so counts as changed.
int64_t ShaderFileTime(const std::wstring& path)
{
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(ResolveShaderPath(path), ec);
    return ec ? 0 : int64_t(t.time_since_epoch().count());
}

Shader::Shader(const std::wstring& path)
    : sourcePath(path), includes{L"data\\shader\\utils.h", L"data\\shader\\meshinc.h",
                                 L"data\\shader\\wind.h"}
{
}

// Items in both lists are deleted with the shader; an item taken but not queued is in neither and
// is not reached. Children are only listed, not deleted.
Shader::~Shader()
{
    gpu::SafeRelease(vertexProgram);
    gpu::SafeRelease(pixelProgram);
    gpu::SafeRelease(computeProgram);
    gpu::SafeRelease(secondPixelProgram);
    gpu::SafeRelease(inputLayout);
    gpu::SafeRelease(constantBuffer);
    gpu::SafeRelease(depthStencilState);
    gpu::SafeRelease(blendState);
    queued.DeleteAll();
    freeItems.DeleteAll();
}

void Shader::PrepareFrame()
{
    for (Shader* child : children)
        child->PrepareFrame();
}

void Shader::Flush()
{
    RecycleItems();
    for (Shader* child : children)
        child->Flush();
}

// The folder goes first, so a dot in a folder name cannot cut the result: "data\\shader\\mesh.s"
// gives "mesh", while "[ssao]" stays as it is.
std::wstring Shader::GetName() const
{
    std::wstring name = sourcePath;
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return name;
}

void Shader::QueueItem(ShaderItem* item)
{
    queued.InsertAfter(item, queued.tail);
}

// One shared bit is enough: mask 0x3 accepts purpose 0x2 and rejects 0x4. Without a current
// context no pass matches.
bool Shader::IsInPass() const
{
    const RenderContext* context = RenderContext::Current();
    return context && (purposeMask & context->purpose) != 0;
}

int Shader::GetInputLayout(gpu::InputElement*) const
{
    return 0;
}

void Shader::Load()
{
    // Releasing before the early return lets Load run repeatedly without leaking the former
    // programs.
    gpu::SafeRelease(vertexProgram);
    gpu::SafeRelease(pixelProgram);
    gpu::SafeRelease(inputLayout);
    if (sourcePath.empty() || sourcePath[0] == L'[' || !g_Device)
        return;
    Log("Loading %s", WideToUtf8(sourcePath).c_str());
    const ShaderDefines definitions(defines.begin(), defines.end());
    ShaderIncludes includeFiles;
    for (const std::wstring& include : includes)
        includeFiles.push_back(WideToUtf8(include));
    const std::wstring name = GetName();
    vertexProgram = g_Device->CreateVertexShader(name, sourcePath, "VS", &definitions,
                                                 &includeFiles, vertexProfile.c_str());
    pixelProgram = g_Device->CreatePixelShader(name, sourcePath, "PS", &definitions, &includeFiles,
                                               pixelProfile.c_str());
    gpu::InputElement elements[kMaxInputElements];
    const int count = GetInputLayout(elements);
    // Direct3D checks the layout against the vertex program's input signature, so the program has
    // to exist first.
    if (count > 0 && vertexProgram)
        CheckDx(
            g_D3DDevice->CreateInputLayout(elements, uint32_t(count), vertexProgram, &inputLayout),
            __FILE__, __LINE__);
    // Filled once; on later loads CheckReload has already updated the times in place. A list that
    // is not empty is left alone, so for a shader with both kinds of source Load has to run before
    // ReloadComputeProgram adds its path.
    if (dependencies.empty()) {
        dependencies.emplace_back(sourcePath, ShaderFileTime(sourcePath));
        for (const std::wstring& include : includes)
            dependencies.emplace_back(include, ShaderFileTime(include));
    }
    // Marks this activation as checked, so CheckReload does not compare the files again until the
    // stamp changes.
    reloadStamp = TheRenderHost().ActivationStamp();
}

void Shader::ReloadComputeProgram(const std::wstring& computePath)
{
    if (!g_Device || computePath.empty())
        return;
    Log("Loading %s", WideToUtf8(computePath).c_str());
    gpu::SafeRelease(computeProgram);
    const ShaderDefines definitions(defines.begin(), defines.end());
    ShaderIncludes includeFiles;
    for (const std::wstring& include : includes)
        includeFiles.push_back(WideToUtf8(include));
    computeProgram = g_Device->CreateComputeShader(GetName(), computePath, "CS", &definitions, &includeFiles,
                                                   computeProfile.c_str());
    // A changed compute source reloads the shader like its other sources.
    const bool watched = std::any_of(dependencies.begin(), dependencies.end(),
                                     [&](const auto& d) { return d.first == computePath; });
    if (!watched)
        dependencies.emplace_back(computePath, ShaderFileTime(computePath));
}

// Works in two steps: the queue empties into the free list, then a shader without a parent hands
// items that name a child to that child. The final loop lets each child recycle what it was given.
void Shader::RecycleItems()
{
    while (ShaderItem* item = queued.head) {
        // Reset has to leave childIndex alone, because the routing below still reads it.
        item->Reset();
        queued.Unlink(item);
        // Null puts the item at the head, where TakeItem looks, so the last one recycled is the
        // first reused.
        freeItems.InsertBefore(item, nullptr);
    }
    if (!parent && !children.empty()) {
        ShaderItem* item = freeItems.head;
        while (item) {
            // Unlink clears the item's links, so the next one is read beforehand.
            ShaderItem* next = item->next;
            const int index = item->childIndex;
            // With two children, index 1 goes to the second child, while -1 or 2 stays in this
            // shader's pool.
            if (index >= 0 && size_t(index) < children.size()) {
                freeItems.Unlink(item);
                // The item enters the child's queue, not its free list; the child's RecycleItems
                // below resets it and moves it on.
                children[size_t(index)]->queued.InsertAfter(item, nullptr);
            }
            item = next;
        }
    }
    for (Shader* child : children)
        child->RecycleItems();
}

void Shader::CheckReload()
{
    if (sourcePath.empty() || !TheRenderHost().SourceMode())
        return;
    const float stamp = TheRenderHost().ActivationStamp();
    if (reloadStamp != stamp) {
        bool changed = false;
        // The loop does not stop at the first difference: all times are brought up to date, so
        // several changed files cause a single Load.
        for (auto& [path, time] : dependencies) {
            const int64_t now = ShaderFileTime(path);
            if (now != time) {
                time = now;
                changed = true;
            }
        }
        if (changed)
            Load();
        // Set here as well, since Load may not run, or may return before it sets the stamp.
        reloadStamp = stamp;
    }
    for (Shader* child : children)
        child->CheckReload();
}

// The item is in no list afterwards and may carry values of its last use; the caller renews and
// queues it. With the default CreateItem an empty pool gives null.
ShaderItem* Shader::TakeItem()
{
    if (ShaderItem* item = freeItems.head) {
        freeItems.Unlink(item);
        return item;
    }
    return CreateItem();
}

// The position in the list is the childIndex that RecycleItems resolves, so the order of adoption
// matters.
void Shader::AdoptChild(Shader* child)
{
    if (!child)
        return;
    child->parent = this;
    children.push_back(child);
}

gpu::SamplerState* Shader::Sampler(int index)
{
    // The offline set starts ten entries later: index 5 means sampler 15 in an offline render and
    // 5 otherwise.
    return g_Device->samplers[(g_Device->offlineRender ? 10 : 0) + index];
}

void Shader::UploadConstants(const void* data, uint32_t bytes)
{
    if (constantBuffer)
        g_D3DContext->UpdateBuffer(constantBuffer, data, 0, bytes);
}

void Shader::BindScreenPass(gpu::Topology topology)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(topology);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    // Stencil reference 0; a pass that needs another value sets the state again after this call.
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    if (constantBuffer) {
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    }
}

namespace {
// The row of CopyShader in the shader table; the two numbers must stay equal.
constexpr int kCopyShaderSlot = 128;

// Formats whose texels a point-sampled pass reads and writes back unchanged (sRGB ones go
// through a decode and an encode, so they are left to the pass).
bool CopiesExactly(gpu::Format f)
{
    using F = gpu::Format;
    return f == F::R32G32B32A32_Float || f == F::R16G16B16A16_Float || f == F::R32G32_Float || f == F::R16G16_Float ||
           f == F::R32_Float || f == F::R16_Float || f == F::R8G8B8A8_Unorm || f == F::R8_Unorm;
}

// The copy shader's pass over a whole target from a source of the same size and format writes
// every texel as it reads it: the device's texture copy gives the same texels at a fraction of
// the cost of a full-screen pass on a software rasteriser.
bool CopyWholeTexture(gpu::TextureView* target, gpu::TextureView* source, const RenderContext& context)
{
    // A view may have another format than its texture, so the formats are compared here for the
    // views and below for the textures.
    if (!target || !source || target->GetKind() != gpu::TextureView::Kind::RenderTarget ||
        source->GetKind() != gpu::TextureView::Kind::ShaderResource || target->MipLevel() != 0 ||
        source->MipLevel() != 0 || target->GetFormat() != source->GetFormat() || !CopiesExactly(source->GetFormat()))
        return false;
    gpu::Texture2D* to = target->GetTexture();
    gpu::Texture2D* from = source->GetTexture();
    // A subresource cannot be copied onto itself.
    if (!to || !from || to == from)
        return false;
    const gpu::TextureDesc& t = to->Desc();
    const gpu::TextureDesc& f = from->Desc();
    if (t.format != f.format || t.width != f.width || t.height != f.height || t.arraySize != 1 || f.arraySize != 1 ||
        t.samples != 1 || f.samples != 1 || int64_t(t.width) != int64_t(context.size[0]) ||
        int64_t(t.height) != int64_t(context.size[1]))
        return false;
    // The quad must cover the whole target: a context drawing into a part of it places the copy.
    const float* v = context.viewport;
    if (v[0] != 0 || v[1] != 0 || v[2] != float(t.width) || v[3] != float(t.height))
        return false;
    // Any scale or shift would move the quad's texels. The comparison is exact, so a small
    // rounding difference merely leads to the ordinary pass.
    const Mat4 transform = MakeScreenRectTransform(context.rect, context.viewport);
    for (int i = 0; i < 16; ++i)
        if (transform.m[i] != kIdentityMatrix.m[i])
            return false;
    // On false the caller goes on to draw the quad.
    return g_D3DContext->CopySubresource(to, 0, from, 0);
}
} // namespace

void Shader::DrawScreenQuad(gpu::TextureView* target, gpu::TextureView* source,
                            const int32_t size[2])
{
    // A reload can replace the programs and the layout, so it comes before they are tested or
    // bound.
    CheckReload();
    // Declared at function level because the context used down to the draw may be the temporary
    // one.
    ScopedRenderContext scope(nullptr);
    const RenderContext* context = ScopedRenderContext::AtSize(size, scope);
    if (GetIndex() == kCopyShaderSlot && vertexProgram && pixelProgram && CopyWholeTexture(target, source, *context))
        return;
    gpu::Context* c = g_D3DContext;
    BindScreenPass(gpu::Topology::TriangleStrip);
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    Mat4 transform = MakeScreenRectTransform(context->rect, context->viewport);
    // HLSL reads constant-buffer matrices by columns unless told otherwise, hence the transpose
    // before the upload.
    Mat4Transpose(transform);
    UploadConstants(transform.m, sizeof transform.m);
    c->SetRenderTargets(1, &target, nullptr);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &source);
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->Draw(4, 0);
    gpu::TextureView* none = nullptr;
    // Both views are unbound, so the next pass can read this target or write to this source.
    c->SetRenderTargets(0, nullptr, nullptr);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
