// Placeholder of SunrayAddShader (slot 165): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
