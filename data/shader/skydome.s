// Placeholder of SkydomeShader (slot 18): the interface its effect will fill.
#include "utils.h"
#define PLACEHOLDER_CONSTANTS 14
#include "placeholderscreen.h"
