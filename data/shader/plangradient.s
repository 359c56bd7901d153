// Plan fills coloured by a gradient picture: the gradient vectors take a corner's position to
// its place in the picture, tinted by the fill's colour.
#include "utils.h"
#define WIDELINE_PLAN_PROGRAMS 1
#define WIDELINE_PLAN_GRADIENT 1
#include "wideline.h"
