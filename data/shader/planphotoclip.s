// A piece of the photo design in the plan: drawn opaque in its material's colour.
#include "utils.h"
#include "planmesh.h"
