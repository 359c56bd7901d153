// Placeholder of BackgroundShader (slot 60): the interface its effect will fill.
#include "utils.h"
#include "sunshadow.h"
#include "placeholderscreen.h"
