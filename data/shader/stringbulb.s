// Placeholder of StringBulbShader (slot 13): the interface its effect will fill.
#include "utils.h"
#include "stringlight.h"
#include "placeholdermesh.h"
