// Placeholder of CausticsShader (slot 135): the interface its effect will fill.
#include "utils.h"
#include "placeholderscreen.h"
