// Placeholder of GIAddRayShader (slot 144): the interface its effect will fill.
#include "utils.h"
#include "giinc.h"
#include "aodist.h"
#include "placeholderscreen.h"
