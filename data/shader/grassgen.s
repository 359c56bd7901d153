// Placeholder of GrassGenShader (slot 155): the interface its effect will fill.
#include "utils.h"
#include "grass.h"
#include "grassgeom0.h"
#include "grassgeom1.h"
#include "random.h"
#include "placeholderscreen.h"
