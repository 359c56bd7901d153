#pragma once

// Pool and pond water, lit in its own programs straight into the HDR light target: it reads the
// refraction copy of the lit scene (caustic light in its alpha), the reflections, the
// environment probe, the wave picture, the surface's ripple state and a blurred mask of the
// pools. Its Draw also makes the refraction copy, the caustics and the masks, which the stream
// surfaces read as well.
#include "render/shaders/SlotShader.h"
#include "render/shaders/WaterPoolParms.h"

#include <cstdint>

struct Box3;
class RenderGeom;
class WaterPoolItem;
struct WaterSimInputs;

class WaterPoolShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    // "POSITION" float3, "UV" float2: 20-byte vertices.
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    // Lowest pool first: keyed by the top of its box.
    void QueueItem(ShaderItem* item) override;
    void Flush() override;
    void Draw() override;

    // geometry: 20-byte vertices, 32-bit indices, referenced while queued; sim null: no ripple
    // simulation; parameter: the owner's wave scale.
    WaterPoolItem* AddPool(const RenderGeom& geometry, const float colour[4], const Box3& box, int32_t kind,
                           const WaterSimInputs* sim, float parameter);
    void DrawPool(WaterPoolItem& item);

    // The record of what is uploaded now.
    WaterPoolParms current;
    // Of the last Draw: refraction copies made and pools drawn.
    uint32_t refractionCopies = 0;
    uint32_t poolsDrawn = 0;

private:
    gpu::TextureView* m_waves = nullptr;
};

// The 20-byte vertex of pool surfaces and the passes that share it.
int WaterPoolInputLayout(gpu::InputElement* elements);
// The 36-byte vertex of stream and sheet surfaces: "POSITION" f3, "INFO" RGBA8, "NORMAL" f3, "UV" f2.
int WaterStreamInputLayout(gpu::InputElement* elements);
