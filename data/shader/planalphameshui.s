// Transparent interface meshes and see-through plan looks: blended by their alpha.
#include "utils.h"
#define kPlanBlended 1
#include "planmesh.h"
