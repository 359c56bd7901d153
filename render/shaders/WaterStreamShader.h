#pragma once

// Stream water: lit like the pools, blended over the scene by its alpha, refracting the copy
// the pool pass made (the pool pass makes it for streams alone too).
#include "render/shaders/SlotShader.h"
#include "render/shaders/WaterStreamParms.h"

struct Box3;
class RenderGeom;
class WaterStreamItem;
struct WaterSimInputs;

class WaterStreamShader final : public SlotShader<Shader>
{
public:
    explicit WaterStreamShader(const ShaderSlot& row);

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Flush() override;
    void Draw() override;

    // geometry: 36-byte vertices, 32-bit indices, referenced while queued.
    WaterStreamItem* AddStream(const RenderGeom& geometry, const float colour[4], const Box3& box, float flowA,
                               float flowB, const WaterSimInputs* sim);

    WaterStreamParms current;
    uint32_t streamsDrawn = 0;

private:
    gpu::TextureView* m_waves = nullptr;
};
