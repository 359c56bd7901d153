// Wide lines of the 3D views: the style's pattern tinted by its colour, blended by alpha into
// the light over the lit scene.
#include "utils.h"
#define WIDELINE_PLAN_PROGRAMS 1
#include "wideline.h"
