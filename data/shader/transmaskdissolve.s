// Placeholder of TransMaskDissolveShader (slot 158): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
