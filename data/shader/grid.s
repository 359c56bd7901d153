// Placeholder of GridShader (slot 4): the interface its effect will fill.
#include "utils.h"
#include "grid.h"
#include "placeholderscreen.h"
