#include "objects/SurfaceSnap.h"
