// 3D objects in the plan: opaque meshes (cut out by their picture's alpha), and brightened
// accents (kAccent).
#include "utils.h"
#include "planmesh.h"
