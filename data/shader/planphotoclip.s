// The ground volume under a photo's 3D design, cut open where its pools and ponds lie: drawn
// into the depth only (blended by its alpha of 0), the photograph shows through it.
#include "utils.h"
#define kPlanDepthOnly 1
#include "planmesh.h"
