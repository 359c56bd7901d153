#pragma once

// Screen bands of the overlay (selection lines, styled screen lines): triangle strips of pixel
// positions with a pattern picture along them, in one colour, over the finished picture.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"

#include <cstdint>

namespace gpu {
class Buffer;
class TextureView;
} // namespace gpu

// One band: vertexCount 16-byte vertices (pixel x, y; across, along) from a byte offset of a
// buffer, its colour in linear light and its pattern; references of its own to both.
class SelLineItem final : public ShaderItem
{
public:
    ~SelLineItem() override { Reset(); }
    void Reset() override;

    gpu::Buffer* buffer = nullptr;
    uint32_t byteOffset = 0;
    uint32_t vertexCount = 0;
    float colour[4] = {};
    gpu::TextureView* texture = nullptr;
};

class SelLineShader final : public SlotShader<Shader>
{
public:
    static constexpr int kSlot = 67;

    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override { return new SelLineItem(); }
    void Draw() override;

    // colour packed, red in the lowest byte; the dimmed drawing of the scene does not grey it.
    SelLineItem* AddLine(gpu::Buffer* buffer, uint32_t byteOffset, uint32_t vertexCount, gpu::TextureView* texture,
                         uint32_t colour);
};
