// Placeholder of BloomDownShader (slot 160): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
