#pragma once

// One-pixel world lines with a colour per vertex, over the finished picture: the outlines of
// the plan and the tools' guides. The Z kind is hidden where the scene is nearer.
#include "render/shaders/SlotShader.h"

#include <cstdint>

namespace gpu {
class Buffer;
}
class LineListItem;

class LineListShader : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Draw() override;

    // Queues vertexCount vertices (pairs) from byteOffset of buffer.
    LineListItem* AddLines(gpu::Buffer* buffer, uint32_t byteOffset, uint32_t vertexCount);
};

// Lines tested against the scene's depth.
class LineListZShader final : public LineListShader
{
public:
    using LineListShader::LineListShader;
};
