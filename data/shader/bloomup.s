// Placeholder of BloomUpShader (slot 161): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
