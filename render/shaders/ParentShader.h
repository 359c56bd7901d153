#pragma once

// A shader without programs of its own that draws the items its children queued into it, in
// queue order, starting each run of one child's items with that child's Begin.
#include "render/shaders/Shader.h"

class ParentShader : public Shader
{
public:
    using Shader::Shader;

    void Draw() override;
};
