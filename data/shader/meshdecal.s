// Decal meshes into the G-buffer: blended over what lies below by their picture's alpha.
#include "utils.h"
#define kBlended 1
#include "meshgeom.h"
