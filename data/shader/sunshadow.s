// Placeholder of SunShadowShader (slot 127): the interface its effect will fill.
#include "utils.h"
#include "sunshadow.h"
#include "placeholderscreen.h"
