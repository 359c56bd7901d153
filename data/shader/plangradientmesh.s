// Meshes coloured by a gradient picture laid over their plan bounds (kAccent: brightened).
#include "utils.h"
#define kPlanGradient 1
#include "planmesh.h"
