#pragma once

// Curtains of falling water, drawn in the sorted transparent list: they refract the copy of the
// lit scene and stream down through three curtain pictures.
#include "core/ResourceRef.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/WaterCurtainParms.h"

class RenderGeom;
class WaterCurtainItem;

class WaterCurtainShader final : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;

    // "POSA", "VELD", "UVXY", each float4: 48-byte vertices.
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Flush() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // lightColour: three floats; sortKey: the view depth of the curtain's centre.
    WaterCurtainItem* AddCurtain(const RenderGeom& geometry, float flow, float second, const float lightColour[3],
                                 float sortKey);
    // The same item under the name the curtains' drawing gives it; the items the base queues
    // keep their own operation.
    using SlotShader::QueueItem;
    WaterCurtainItem* QueueItem(const RenderGeom& geometry, float flow, float second, const float lightColour[3],
                                float sortKey)
    {
        return AddCurtain(geometry, flow, second, lightColour, sortKey);
    }

    WaterCurtainParms current;
    uint32_t curtainsDrawn = 0;

private:
    ResourceRef m_pictures[3];
};
