// Placeholder of LineListZShader (slot 62): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
