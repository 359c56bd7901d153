// Placeholder of GridMaskShader (slot 162): the interface its effect will fill.
#include "utils.h"
#include "grid.h"
#include "placeholderscreen.h"
