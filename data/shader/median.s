// Placeholder of MedianShader (slot 153): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 1
#include "placeholderscreen.h"
