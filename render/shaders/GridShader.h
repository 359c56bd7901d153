#pragma once

// The design grid of 3D views, drawn in the geometry block: a plane laid over the terrain (plan
// contexts, or "PlanarGrid" on) or lines found per pixel on the visible surfaces.
#include "render/shaders/SlotShader.h"

struct GridParms;

class GridShader final : public SlotShader<Shader>
{
public:
    static constexpr int kSlot = 4;

    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement*) const override { return 0; }
    bool IsInPass() const override;
    void Draw() override;
};
