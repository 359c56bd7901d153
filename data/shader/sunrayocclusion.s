// Placeholder of SunrayOcclusionShader (slot 164): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
