#pragma once

// Border meshes along region edges, drawn tile by tile with the ground.
#include "core/Mat4.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/TileParentShader.h"

class RenderGeom;

class TileBorderItem final : public TileItem
{
public:
    void Reset() override
    {
        mesh = nullptr;
        for (gpu::TextureView*& t : textures)
            t = nullptr;
        block[0] = block[8] = block[11] = 9999999.0f;
    }
    const RenderGeom* mesh = nullptr;
    float block[12] = {};  // the 48-byte constant block
    gpu::TextureView* textures[3] = {};
};

class TileBorderShader final : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;

    ShaderItem* CreateItem() override { return new TileBorderItem(); }
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // mesh: 36-byte vertices and 32-bit indices; the white picture goes fourth.
    void AddBorder(int tile, const RenderGeom* mesh, gpu::TextureView* const textures[3], const Mat4& matrix,
                   const float vector[3]);
};
