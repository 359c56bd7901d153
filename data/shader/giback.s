// Placeholder of GIBackShader (slot 123): the interface its effect will fill.
#include "utils.h"
#include "giinc.h"
#include "placeholderscreen.h"
