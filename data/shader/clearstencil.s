// Placeholder of ClearStencilShader (slot 149): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
