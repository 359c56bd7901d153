// Placeholder of PictureShader (slot 22): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
