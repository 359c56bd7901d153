#pragma once

// The ground surface of each visible terrain tile: two streams of 8-byte vertices (plan position;
// height and packed normal), textured by the ground picture and its two detail pictures.
#include "core/Mat4.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/TileBaseParms.h"
#include "render/shaders/TileParentShader.h"
#include "render/shaders/TileStreamRefs.h"

class TileBaseItem final : public TileItem
{
public:
    void Reset() override
    {
        streams.Release();
    }
    TileStreamRefs streams;
    TileBaseParms parms;
};

class TileBaseShader : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;
    ~TileBaseShader() override;

    void Load() override;
    int GetInputLayout(gpu::InputElement* elements) const override { return TileInputLayout(elements); }
    // "POSITION" f2 in stream 0, "HEIGHT" f1 and "TNORMAL" u8x4 in stream 1: 8 bytes each.
    static int TileInputLayout(gpu::InputElement* elements);
    ShaderItem* CreateItem() override { return new TileBaseItem(); }
    void Begin() override;
    void DrawItem(ShaderItem* item) override;
    // Uploads the frame constants to slot 1 and binds the ground's pictures as resources 0 to 2.
    void BindFrame();

    // The ground's three pictures and its two texture transforms for this render.
    void SetGround(gpu::TextureView* base, gpu::TextureView* detail, gpu::TextureView* farDetail, const Mat4& large,
                   const Mat4& small);
    // Queues one tile: its two streams, index buffer and count, and its origin.
    void AddTile(int tile, gpu::Buffer* stream0, gpu::Buffer* stream1, gpu::Buffer* indices, uint32_t indexCount,
                 const float origin[3]);

private:
    gpu::Buffer* m_tileBuffer = nullptr;
    gpu::TextureView* m_textures[3] = {};
    float m_frame[16] = {};
};
