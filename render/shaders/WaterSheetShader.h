#pragma once

// Waterfall sheets and jets: opaque, depth-writing surfaces that refract a fresh copy of the
// scene (pools included) and foam where they fall fast.
#include "core/ResourceRef.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/WaterSheetParms.h"

class RenderGeom;
class WaterSheetItem;

class WaterSheetShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Flush() override;
    void Draw() override;

    // flowValues: the two values of the element's flow record; flowScalar its scalar.
    WaterSheetItem* AddSheet(const RenderGeom& geometry, const float colour[4], const float flowValues[2],
                             float flowScalar, float flowA, float flowB);

    WaterSheetParms current;
    uint32_t sheetsDrawn = 0;
    uint32_t refractionCopies = 0;

private:
    ResourceRef m_foam;
};
