// A piece of the photo design in the plan: blended by its alpha under the parent's state for
// the piece's kind.
#include "utils.h"
#define kPlanBlended 1
#define kPlanOnGround 1
#include "planmesh.h"
