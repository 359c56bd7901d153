// Placeholder of TileGIBaseShader (slot 110): the interface its effect will fill.
#include "utils.h"
#include "giinc.h"
#include "placeholdermesh.h"
