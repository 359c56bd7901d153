// Plant meshes into the G-buffer: double-sided leaves light from both sides.
#include "utils.h"
#define kLeaves 1
#include "meshgeom.h"
