// Placeholder of SunrayShader (slot 57): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
