#pragma once

// Base of the plan's children: each draws one kind of plan item for the plan parent.
#include "render/shaders/ChildShader.h"

class PlanChildShader : public ChildShader
{
public:
    using ChildShader::ChildShader;

    // Whether the child's items need the scissor test (texts clipped to their rectangle).
    virtual bool UsesScissor() const { return false; }
};
