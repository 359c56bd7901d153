#pragma once

// The silhouettes of the plan drop shadows: each item's mesh into the shadow depth, with the
// render's depth-bias state.
#include "render/shaders/MeshPSDepthParms.h"
#include "render/shaders/SlotShader.h"

class MeshPSDepthShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;
    void Draw() override;
    void Flush() override;
    ShaderItem* CreateItem() override;

    MeshPSDepthParms current;
};
