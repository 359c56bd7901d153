#pragma once

// One-pixel world lines: each item a strip of 12-byte positions in one colour, drawn over the
// finished picture (the Z kind tested against the scene's depth, this one over everything).
#include "render/shaders/SlotShader.h"

namespace gpu {
class Buffer;
}
class LineStripItem;

class LineStripShader : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    // Queues vertexCount positions from byteOffset of buffer; colour red in the low byte.
    LineStripItem* AddStrip(gpu::Buffer* buffer, uint32_t byteOffset, uint32_t vertexCount, uint32_t colour);
};
