// Placeholder of SpriteUIShader (slot 68): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
