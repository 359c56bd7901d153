// Placeholder of BlendMaskShader (slot 138): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
