#pragma once

#include "hardscape/buildings/WallObject.h"
#include "objects/ControlClass.h"

// Registered under its fixed class id from the start; its behaviour and default table arrive
// with its subsystem.
class BuildingLight : public WallObject
{
    SODWICK_CONTROL_CLASS(BuildingLight, WallObject)
public:
    explicit BuildingLight(const ObjectHandle& handle) : WallObject(handle) {}

    // Until the light's own symbol rule arrives it keeps the symbol it is given.
    std::wstring GetDefaultSymbol(const std::wstring& symbolPath) const override { return symbolPath; }
};
