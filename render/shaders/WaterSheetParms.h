#pragma once

// The 48 bytes of a sheet (slot 1 of both stages): colour, the flow record's two values, then its
// scalar, flow value B and flow value A.
#include "render/shaders/ShaderParms.h"

class WaterSheetItem;

class WaterSheetParms final : public ShaderParms
{
public:
    struct Block
    {
        float colour[4];
        float flowValues[2];
        float flowScalar;
        float flowB;
        float flowA;
        float unused[3];
    };
    static_assert(sizeof(Block) == 48);

    void Reset() override;
    void Set(const WaterSheetItem& item);

    Block block = {};
};
