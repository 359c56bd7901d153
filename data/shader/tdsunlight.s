// Placeholder of TDSunLightShader (slot 31): the interface its effect will fill.
#include "utils.h"
#include "pbr.h"
#include "placeholderscreen.h"
