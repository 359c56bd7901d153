// Transparent meshes in the plan: blended by their alpha, premultiplied by the parent's state.
#include "utils.h"
#define kPlanBlended 1
#include "planmesh.h"
