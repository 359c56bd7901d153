// Placeholder of SkinShader (slot 17): the interface its effect will fill.
#include "utils.h"
#include "skin.h"
#include "placeholdermesh.h"
