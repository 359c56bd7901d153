#pragma once

#include "plan/objects/CadPlantSymbolItems.h"

// The thumbnail maker's list of one plan object: drawn and bounded by that object, as the
// symbol picture's list is.
class CadSymbolItems final : public CadPlantSymbolItems
{
public:
    using CadPlantSymbolItems::CadPlantSymbolItems;
};
