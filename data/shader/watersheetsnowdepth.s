// Placeholder of WaterSheetSnowDepthShader (slot 78): the interface its effect will fill.
#include "utils.h"
#include "placeholdermesh.h"
