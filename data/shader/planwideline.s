// Plan lines of a style's width: the style's pattern across and along the ribbon, tinted by its
// colour, over the plan.
#include "utils.h"
#define WIDELINE_PLAN_PROGRAMS 1
#include "wideline.h"
