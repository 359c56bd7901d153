/*
 * Draws each transition piece as the device's unit quad, placed by a matrix of its own, with the
 * pipeline state bound once for the whole list. The shader object supplies programs, layout and
 * states while the free function does the drawing, so the dissolve class can go through the same
 * path.
 */
#include "render/shaders/TransMaskShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/TransMaskParms.h"

int TransMaskShader::GetInputLayout(gpu::InputElement* elements) const
{
    // Twelve bytes of position and eight of texture coordinates make up the 20-byte stride the
    // quad is bound with.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

void DrawTransition(TransMaskShader& shader, gpu::TextureView* target, const std::vector<TransitionPiece>& pieces,
                    float value)
{
    // Reset before the early return, so that a call with nothing to draw reports 0 and not the
    // previous count.
    shader.piecesDrawn = 0;
    if (pieces.empty() || !target || !g_Device)
        return;
    shader.CheckReload();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(shader.inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, shader.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, shader.pixelProgram);
    c->SetDepthStencilState(shader.depthStencilState, 0);
    c->SetBlendState(shader.blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    if (g_Device->screenQuad) {
        gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
        const uint32_t stride = 20, offset = 0;
        c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    }
    gpu::SamplerState* sampler = Shader::Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetRenderTargets(1, &target, nullptr);
    gpu::TextureView* bound = nullptr;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const TransitionPiece& piece = pieces[i];
        // Neighbours with the same texture share one binding. The test for the first piece matters
        // when its texture is null: it would equal the initial value, and slot 0 would keep an
        // earlier picture.
        if (i == 0 || piece.texture != bound) {
            bound = piece.texture;
            c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &bound);
        }
        TransMaskParms parms = {};
        // Transposes while copying: element 3 of the block (r = 0, k = 3) comes from m[12].
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                parms.transform[r * 4 + k] = piece.transform.m[k * 4 + r];
        parms.value = value;
        shader.UploadConstants(&parms, sizeof parms);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &shader.constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &shader.constantBuffer);
        c->Draw(4, 0);
        ++shader.piecesDrawn;
    }
    // Frees the pieces' textures and the target for other uses in later passes.
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}

void TransMaskShader::DrawSprites(gpu::TextureView* target, const std::vector<TransitionPiece>& pieces, float value)
{
    DrawTransition(*this, target, pieces, value);
}
