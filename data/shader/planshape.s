// Filled plan shapes: the white or patterned picture tinted by the shape's colour, over the plan.
#include "utils.h"
#define WIDELINE_PLAN_PROGRAMS 1
#include "wideline.h"
