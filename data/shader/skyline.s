// Placeholder of SkylineShader (slot 20): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 5
#include "placeholderscreen.h"
