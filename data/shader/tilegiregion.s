// Placeholder of TileGIRegionShader (slot 111): the interface its effect will fill.
#include "utils.h"
#include "giinc.h"
#include "placeholdermesh.h"
