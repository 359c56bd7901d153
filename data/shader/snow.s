// Placeholder of SnowShader (slot 28): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "placeholderscreen.h"
