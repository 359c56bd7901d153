// Covering meshes into the G-buffer: the mesh body, drawn down the covering picture's v range
// as far as the material's limit (a blind or curtain drawn partly closed).
#define kCovering 1
#include "utils.h"
#include "meshgeom.h"
