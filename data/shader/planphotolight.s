// A light's beam or glow over the photograph in the plan. The parent lays every piece on three
// times by multiplying what is below with (1 + colour) and once more adding a tenth of it: none
// of those blends looks at alpha, so the picture's strength (its alpha) is taken into the
// colour here, and the quad's corners, where the picture is clear, leave the photograph alone.
#include "utils.h"
#define kPlanBlended 1
#define kPlanLight 1
#include "planmesh.h"
