#pragma once

// One plant symbol of the plan: its picture, the caller's float4 and plant height, and the
// constants the program reads (placement, colour, plant-mass group, dimmed value).
#include "core/ResourceRef.h"
#include "render/shaders/ShaderItem.h"

class PlantSymbolItem final : public ShaderItem
{
public:
    static constexpr uint32_t kConstantBytes = 112;

    void Reset() override { texture.Reset(); }

    ResourceRef texture;
    float userValue[4] = {};
    float height = 0;
    // The constants, in the program's order.
    float transform[16] = {}; // transposed
    float colour[4] = {};     // linear light, alpha as given
    float group[4] = {};
    float dimmed = 0;
    float unused[3] = {};
};
