// Placeholder of PlanBackgroundShader (slot 151): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
