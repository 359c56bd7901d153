// Placeholder of LumPixelShader (slot 44): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
