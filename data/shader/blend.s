// Placeholder of BlendShader (slot 142): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 1
#include "placeholderscreen.h"
