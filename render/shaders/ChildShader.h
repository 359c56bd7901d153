#pragma once

// A shader whose items are drawn by its parent: its QueueItem stamps the item with its place
// among the parent's children and queues it into the parent, so that items of several
// children interleave in one list in the order the parent draws.
#include "render/shaders/Shader.h"

class ChildShader : public Shader
{
public:
    using Shader::Shader;

    void QueueItem(ShaderItem* item) override;
    // Binds the child's programs, layout and states before the first of a run of its items.
    virtual void Begin();
    virtual void DrawItem(ShaderItem* item);
};
