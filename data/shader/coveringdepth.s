// Meshes into a depth map seen from a light: depth only, with the colour picture's cut-outs.
// kShader names the member of the family.
#include "utils.h"
#include "meshcutout.h"
