#pragma once

// Regions painted onto the ground tile by tile, over the base with an equal depth test and
// blended into the colour targets, or opaque when a region opens its tile's chain.
#include "core/Mat4.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/TileParentShader.h"
#include "render/shaders/TileStreamRefs.h"
#include "render/shaders/TileRegionParms.h"

class TileRegionItem final : public TileItem
{
public:
    void Reset() override
    {
        streams.Release();
        parms.Reset();
    }
    TileStreamRefs streams;
    TileRegionParms parms;
};

class TileRegionShader : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;
    ~TileRegionShader() override;

    void Load() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override { return new TileRegionItem(); }
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // record: tile origin x, z and y; value: the region's opacity; first: its tint.
    void AddRegion(int tile, gpu::Buffer* stream0, gpu::Buffer* stream1, gpu::Buffer* indices, uint32_t indexCount,
                   const float record[3], const float second[3], float value, const float first[3],
                   const Mat4& firstMatrix, const Mat4& secondMatrix, gpu::TextureView* const textures[4],
                   bool restart);

protected:
    gpu::DepthStencilState* m_overlayDepth = nullptr;
    gpu::DepthStencilState* m_opaqueDepth = nullptr;
    gpu::BlendState* m_overlayBlend = nullptr;
    gpu::BlendState* m_opaqueBlend = nullptr;
};
