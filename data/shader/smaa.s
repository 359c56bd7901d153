// Placeholder of SmaaShader (slot 70): the interface its effect will fill.
#include "utils.h"
#include "smaa.h"
#include "placeholderscreen.h"
