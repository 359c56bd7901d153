#pragma once

// Border meshes along region edges, drawn tile by tile with the ground.
#include "core/Mat4.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/TileBorderParms.h"
#include "render/shaders/TileParentShader.h"

class RenderGeom;

class TileBorderItem final : public TileItem
{
public:
    void Reset() override
    {
        mesh = nullptr;
        parms.Reset();
    }
    const RenderGeom* mesh = nullptr;
    TileBorderParms parms;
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
