#pragma once

// Texts of the plan: each item is painted into a picture of its own rectangle and laid over
// the plan where the parent's order reaches it, clipped to that rectangle.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/SlotShader.h"

class PlanTextShader final : public SlotShader<PlanChildShader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Begin() override;
    bool UsesScissor() const override { return true; }
    void DrawItem(ShaderItem* item) override;
};
