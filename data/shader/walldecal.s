// Wall decal meshes into the G-buffer: the mesh body, for now without effects of their own.
#include "utils.h"
#include "meshgeom.h"
