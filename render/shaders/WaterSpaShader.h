#pragma once

// The churning foam of spa water, blended over the pool surface drawn before it.
#include "core/ResourceRef.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/WaterSpaParms.h"

class RenderGeom;
class WaterSpaItem;
struct WaterSimInputs;

class WaterSpaShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Flush() override;
    void Draw() override;

    WaterSpaItem* AddSpa(const RenderGeom& geometry, const WaterSimInputs* sim, float parameter);

    WaterSpaParms current;
    uint32_t spasDrawn = 0;

private:
    ResourceRef m_foam;
};
