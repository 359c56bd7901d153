// Placeholder of GISunLightShader (slot 145): the interface its effect will fill.
#include "utils.h"
#include "sunshadow.h"
#include "giinc.h"
#include "pbr.h"
#include "placeholderscreen.h"
