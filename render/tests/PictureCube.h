#pragma once

// Textured meshes for the render tests: a picture made from the test's own texels (a Texture
// with its GPU view, no file behind it) and a unit cube whose every face carries the whole
// picture once, u along the face's first axis and v along its second.
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "render/Device.h"
#include "render/Texture.h"
#include "render/tests/CubeGeom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An RGBA8 picture of width x height texels (red in the lowest byte), rows from the top. Null
// (with a test failure) when the device refuses it.
inline std::unique_ptr<Texture> MakePicture(const std::wstring& name, int width, int height,
                                            const std::vector<uint32_t>& texels)
{
    auto picture = std::make_unique<Texture>(name, kTexAsIs | kTexLinear);
    gpu::TextureDesc desc;
    desc.width = uint32_t(width);
    desc.height = uint32_t(height);
    desc.format = gpu::Format::R8G8B8A8_Unorm;
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* texture = nullptr;
    EXPECT_EQ(g_D3DDevice->CreateTexture2D(desc, texels.data(), uint32_t(width) * 4, &texture), gpu::kOk);
    if (!texture)
        return nullptr;
    EXPECT_EQ(g_D3DDevice->CreateShaderResourceView(texture, desc.format, &picture->view), gpu::kOk);
    gpu::SafeRelease(texture);
    picture->width = picture->logicalWidth = uint32_t(width);
    picture->height = picture->logicalHeight = uint32_t(height);
    return picture;
}

// Square cells of `cell` texels in a picture of size x size: `a` where the cell's column and
// row are both even or both odd, else `b`.
inline std::vector<uint32_t> CheckerTexels(int size, int cell, uint32_t a, uint32_t b)
{
    std::vector<uint32_t> texels(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels[size_t(y * size + x)] = ((x / cell + y / cell) & 1) ? b : a;
    return texels;
}

// A size x size picture whose left half of columns is `clear` and right half `opaque`.
inline std::vector<uint32_t> HalfClearTexels(int size, uint32_t clear, uint32_t opaque)
{
    std::vector<uint32_t> texels(size_t(size) * size);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = int(i % size_t(size)) < size / 2 ? clear : opaque;
    return texels;
}

// The unit cube through the mesh slot without culling, its faces mapped 0..1 to the picture
// (null: a material without a picture) under the material's colour.
inline ModelMeshPtr MakePictureCube(Texture* picture, const float colour[4])
{
    const Material material(colour, picture, 0, 8, false);
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    CubeFaces(vertices, indices);
    // CubeFaces lays each face's corners as (-1,-1), (1,-1), (-1,1), (1,1) along its two axes.
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].u = (i & 1) ? 1.0f : 0.0f;
        vertices[i].v = (i & 2) ? 1.0f : 0.0f;
    }
    ModelMeshPtr mesh{CreateModelMesh(material, indices, vertices, false), &DeleteModelMesh};
    mesh->material.Cull = 0;
    return mesh;
}
