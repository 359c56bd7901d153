// Placeholder of LumSceneShader (slot 43): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
