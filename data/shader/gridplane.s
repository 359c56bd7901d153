// Placeholder of GridPlaneShader (slot 163): the interface its effect will fill.
#include "utils.h"
#include "grid.h"
#include "placeholderscreen.h"
