/*
 * Draws high-detail plants into the G-buffer and holds the loading, layout and queue walk that the
 * depth draw shares. Each item's variant indexes the vertex and pixel program arrays, whose
 * entries are compiled here from one source with two defines switched. UpdateWind turns the wind
 * matrices and binds them for the vertex programs, so it has to run before the queue is walked.
 * The strength, phase and frame stamp carry the sway from one frame to the next.
 */
#include "render/shaders/HDPlantShader.h"

#include "core/CheckDx.h"
#include "core/Random.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/HDPlantItem.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshShaderBase.h"
#include "settings/Settings.h"

#include <cmath>

namespace {
constexpr uint32_t kStencilReference = 1;
// Purposes from this value up take the decision to sway from their root context.
constexpr uint32_t kDepthPurposes = 0x1000000u;
constexpr uint32_t kSwayingPurposes = 0x1 | 0x2 | 0x8;
constexpr float kDegrees = 0.017453292f;
} // namespace

int HDPlantInputLayout(gpu::InputElement* elements)
{
    int n = MeshInstanceInputLayout(elements);
    // The wind vector is read from vertex buffer 2, the slot DrawHDPlantItem fills for each item.
    elements[n++] = {"WIND", 0, gpu::Format::R32G32B32A32_Float, 2, 0};
    return n;
}

void LoadHDPlantVariants(Shader& shader, gpu::Shader* vertex[4], gpu::Shader* pixel[4])
{
    // A reload comes through here again, so the earlier variants are released first. Entry 0 is
    // left to the shader, whose pointers it copies.
    for (int v = 1; v < 4; ++v) {
        gpu::SafeRelease(vertex[v]);
        gpu::SafeRelease(pixel[v]);
    }
    // The list is put back at the end; otherwise each reload would append the two defines once
    // more.
    const auto kept = shader.defines;
    shader.defines.emplace_back(L"kWind", L"0");
    shader.defines.emplace_back(L"kDither", L"0");
    const size_t wind = shader.defines.size() - 2, dither = wind + 1;
    // The base load compiles with both defines at 0, which makes the shader's own programs variant
    // 0.
    shader.Shader::Load();
    vertex[0] = shader.vertexProgram;
    pixel[0] = shader.pixelProgram;
    // A source path that is empty or begins with a bracket gets no further variants.
    if (g_Device && !shader.sourcePath.empty() && shader.sourcePath[0] != L'[') {
        ShaderIncludes includeFiles;
        for (const std::wstring& include : shader.includes)
            includeFiles.push_back(WideToUtf8(include));
        for (int v = 1; v < 4; ++v) {
            // The bits match HDPlantItem::VariantOf: v = 2 compiles with kWind 0 and kDither 1, v
            // = 3 with both at 1.
            shader.defines[wind].second = (v & 1) ? L"1" : L"0";
            shader.defines[dither].second = (v & 2) ? L"1" : L"0";
            const ShaderDefines definitions(shader.defines.begin(), shader.defines.end());
            vertex[v] = g_Device->CreateVertexShader(shader.GetName(), shader.sourcePath, "VS", &definitions,
                                                     &includeFiles, shader.vertexProfile.c_str());
            pixel[v] = g_Device->CreatePixelShader(shader.GetName(), shader.sourcePath, "PS", &definitions,
                                                   &includeFiles, shader.pixelProfile.c_str());
            shader.defines[wind].second = L"0";
            shader.defines[dither].second = L"0";
        }
    }
    shader.defines = kept;
}

bool DrawHDPlantItem(Shader& shader, MeshParms& current, const HDPlantItem& item, uint32_t textureCount)
{
    if (!item.geom || !item.geom->vertexBuffer)
        return false;
    const auto* meshGeom = dynamic_cast<const MeshRenderGeom*>(item.geom);
    // A mesh without wind data draws with a program that reads none; its own vertices stand in
    // for the stream, so that the layout's third stream is never unbound.
    gpu::Buffer* wind = meshGeom && meshGeom->windBuffer ? meshGeom->windBuffer : item.geom->vertexBuffer;
    const uint32_t stride = 16, offset = 0;
    g_D3DContext->SetVertexBuffers(2, 1, &wind, &stride, &offset);
    // The depth draw reads the colour picture only; the other two are tracked all the same.
    return DrawMeshInstances(shader, current, item, textureCount >= 3 ? 3 : 1);
}

// Walks the queue in order and changes rasterizer, sampler or programs only when an item differs
// from the one before it.
uint32_t DrawHDPlantItems(Shader& shader, MeshParms& current, gpu::Shader* const vertex[4],
                          gpu::Shader* const pixel[4], bool depth)
{
    gpu::Context* c = g_D3DContext;
    const RenderContext* context = RenderContext::Current();
    const bool mirrored = context && context->mirrored;
    uint32_t drawn = 0;
    // No item yields a variant or clamp of -1, so the first one binds its programs and sampler
    // whatever an earlier pass left.
    int cull = -1, variant = -1, clamp = -1;
    for (ShaderItem* it = shader.queued.head; it; it = it->next) {
        auto& item = *static_cast<HDPlantItem*>(it);
        if (item.cullMode != cull) {
            cull = item.cullMode;
            c->SetRasterizerState(depth ? g_Device->GetDepthRasterizerState(cull)
                                        : g_Device->rasterStates[MeshRasterState(cull, mirrored)]);
        }
        const int wantsClamp = item.flag ? 1 : 0;
        if (wantsClamp != clamp) {
            clamp = wantsClamp;
            gpu::SamplerState* sampler = Shader::Sampler(clamp ? 2 : 0);
            c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
        }
        // A variant outside 0 to 3 falls back to 0, which keeps the index inside the program
        // arrays.
        const int v = item.variant >= 0 && item.variant < 4 ? item.variant : 0;
        if (v != variant) {
            variant = v;
            c->SetShader(gpu::ShaderStage::Vertex, vertex[v]);
            c->SetShader(gpu::ShaderStage::Pixel, pixel[v]);
        }
        // A variant that failed to compile draws nothing.
        if (vertex[v] && DrawHDPlantItem(shader, current, item, depth ? 1 : 3))
            ++drawn;
    }
    return drawn;
}

HDPlantShader::HDPlantShader(const ShaderSlot& row) : SlotShader(row)
{
    for (Mat4& m : windMatrices)
        m = kIdentityMatrix;
    // Without a device the block stays null, and UpdateWind then computes the matrices but uploads
    // nothing.
    if (g_D3DDevice) {
        gpu::BufferDesc desc;
        desc.byteWidth = kWindMatrices * 64;
        desc.bindFlags = gpu::kBindConstantBuffer;
        CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &windBlock), __FILE__, __LINE__);
    }
    // Random offsets keep the matrices from turning in step with each other.
    for (float& p : phases)
        p = RandomUnit() * 10.0f;
}

HDPlantShader::~HDPlantShader()
{
    for (int v = 1; v < kVariants; ++v) {
        gpu::SafeRelease(variantVertex[v]);
        gpu::SafeRelease(variantPixel[v]);
    }
    gpu::SafeRelease(windBlock);
}

void HDPlantShader::Load() { LoadHDPlantVariants(*this, variantVertex, variantPixel); }

int HDPlantShader::GetInputLayout(gpu::InputElement* elements) const { return HDPlantInputLayout(elements); }

ShaderItem* HDPlantShader::CreateItem() { return new HDPlantItem(); }

void HDPlantShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

float HDPlantShader::TargetStrength(int windAmount)
{
    static const float kStrength[4] = {0.0f, 0.25f, 0.5f, 1.0f};
    // A design may carry any number here: what is not a known amount blows as the default.
    if (windAmount < 1 || windAmount > 4)
        windAmount = 2;
    // An amount of 4 reads entry 3, full strength; 0 or 9 has become 2 and gives 0.25.
    return kStrength[windAmount - 1];
}

void HDPlantShader::UpdateWind()
{
    RenderContext* context = RenderContext::Current();
    const RenderContext* owner = context;
    // A depth render takes purpose and lighting mode from its root, so it sways or stands still as
    // that render does; the view kind tested below is still its own.
    if (context && context->purpose >= kDepthPurposes)
        owner = context->GetRootContext();
    const bool sways = context && owner && (context->viewKind == 2 || context->viewKind == -1) &&
                       (owner->purpose & kSwayingPurposes) != 0 && owner->lighting.mode != 3;
    if (sways) {
        const int64_t frame = g_Device ? int64_t(g_Device->frameNumber) : 0;
        // Several renders of one frame share one computation. Without the stamp each would advance
        // the phase, and a plant and its shadow would be bent differently.
        if (windStamp != frame) {
            windStamp = frame;
            ++windComputations;
            const float target = TargetStrength(DesignSettings().WindAmt);
            const float dt = TheRenderHost().FrameStep();
            // Eases over about an eighth of a second; a frame longer than that lands on the
            // target rather than overshooting it.
            const float ease = std::fmin(std::fmax(8.0f * dt, 0.0f), 1.0f);
            // With dt = 0.02 the ease is 0.16, so a strength of 0 moves to 0.16 on the way to 1.
            strength += (target - strength) * ease;
            // The phase grows by strength times time, so a change of wind alters the speed of the
            // sway without a jump in its position.
            phase += strength * dt;
            for (int k = 0; k < kWindMatrices; ++k) {
                const float e = phase * 2.25f + phases[k];
                // Each matrix pairs its own offset with its neighbour's; the last one wraps round
                // to entry 0.
                const float h = phase * 0.8f + phases[(k + 1) % kWindMatrices];
                Mat4& m = windMatrices[k];
                m = kIdentityMatrix;
                // Sine plus cosine stays within -2 to 2, so no axis turns by more than 2 degrees
                // at full strength, or half a degree at 0.25.
                Mat4RotateX(m, (std::sin(1.15f * e) + std::cos(h)) * kDegrees * strength);
                Mat4RotateY(m, (std::sin(-1.05f * h) + std::cos(1.25f * e)) * kDegrees * strength);
                Mat4RotateZ(m, (std::sin(-0.5f * e) + std::cos(1.5f * h)) * kDegrees * strength);
            }
        }
    } else {
        for (Mat4& m : windMatrices)
            m = kIdentityMatrix;
        // The matrices now hold identities, so the stamp must not match the current frame, or a
        // swaying render later in it would upload them. Strength and phase are kept, and the sway
        // goes on from where it stood.
        windStamp = -1;
    }
    if (!windBlock || !g_D3DContext)
        return;
    // The transpose is done on a copy, because later renders of the same frame upload windMatrices
    // again.
    Mat4 uploaded[kWindMatrices];
    for (int k = 0; k < kWindMatrices; ++k) {
        uploaded[k] = windMatrices[k];
        Mat4Transpose(uploaded[k]);
    }
    g_D3DContext->UpdateBuffer(windBlock, uploaded, 0, sizeof uploaded);
    g_D3DContext->SetConstantBuffers(gpu::ShaderStage::Vertex, 2, 1, &windBlock);
}

void HDPlantShader::Draw()
{
    drawCalls = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetDepthStencilState(depthStencilState, kStencilReference);
    c->SetBlendState(blendState);
    if (context->target)
        context->target->BindGBuffer();
    current.Reset();
    UpdateWind();
    // The mesh pictures number up to three, so the dither picture takes pixel slot 3. A missing
    // one binds null there.
    gpu::TextureView* dither = nullptr;
    if (Texture* t = DefaultTextures::Get(DefaultTextures::kDither))
        dither = t->view;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 3, 1, &dither);
    drawCalls = DrawHDPlantItems(*this, current, variantVertex, variantPixel, false);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 4, none);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
}
