// Placeholder of WaterPoolShader (slot 48): the interface its effect will fill.
#include "utils.h"
#include "sunshadow.h"
#include "placeholdermesh.h"
