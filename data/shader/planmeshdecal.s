// Decals lying on the plan's objects: blended by their alpha.
#include "utils.h"
#define kPlanBlended 1
#include "planmesh.h"
