// Placeholder of DofShader (slot 56): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 1
#include "placeholderscreen.h"
