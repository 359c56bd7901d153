#pragma once

// Draws a picture of float RGBA pixels (rows of width, top first) into a light target through
// the copy pass, at the target's size.
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/shaders/Shader.h"

#include <gtest/gtest.h>

#include <vector>

inline void DrawFloatPicture(gpu::TextureView* target, const int32_t size[2], const std::vector<float>& rgba)
{
    gpu::TextureDesc desc;
    desc.width = uint32_t(size[0]);
    desc.height = uint32_t(size[1]);
    desc.format = gpu::Format::R32G32B32A32_Float;
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* source = nullptr;
    ASSERT_EQ(g_D3DDevice->CreateTexture2D(desc, rgba.data(), 0, &source), gpu::kOk);
    gpu::TextureView* view = nullptr;
    ASSERT_EQ(g_D3DDevice->CreateShaderResourceView(source, desc.format, &view), gpu::kOk);
    g_Device->GetShader(128)->DrawScreenQuad(target, view, size);
    view->Release();
    source->Release();
}
