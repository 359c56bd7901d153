// Placeholder of TonemapShader (slot 59): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 3
#include "placeholderscreen.h"
