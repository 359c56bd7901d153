#pragma once

#include "hardscape/buildings/RoofLoop.h"

#include <vector>

// A horizontal cut through the roof: every outline at one height.
struct RoofLevel
{
    std::vector<RoofLoop> loops;
    double height = 0;
};
