// Placeholder of MoonShader (slot 19): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 14
#include "placeholderscreen.h"
