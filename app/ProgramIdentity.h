#pragma once

// The product identity and the default folders are the document layer's; the program adds its
// colour conversion.
#include "document/DefaultFolders.h"
#include "document/ProgramIdentity.h"

#include <cstdint>

// Converts a packed colour (red in the lowest byte) from gamma 2.2 to linear values.
uint32_t LinearizeColor(uint32_t color);
