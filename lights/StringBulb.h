#pragma once

// One bulb of a string light as the bulb vertex writers read it.
#include "core/Vec3.h"

#include <cstdint>

struct StringBulb
{
    Vec3 position = {0, 0, 0};   // where it hangs on the cord or strand
    Vec3 direction = {0, -1, 0}; // its axis; a drip tube's length ratio rides on its length
    float colorGroup = 0;        // a whole number
    float timeOffset = 0;        // seconds
    uint8_t noBody = 0;          // drip lights: a glow only
    uint8_t emitsLight = 1;      // drip and meteor tubes: a body only
};
