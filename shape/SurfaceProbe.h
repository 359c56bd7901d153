#pragma once

// The surface under a point for the elevation modes of outlines: the design host's vertical ray
// query (from y = 7200 down to y = -7200) with the mode's pick mask.

// The surface height under (x, z) for elevation modes 1 to 5 (mode 5 is always 0); 0 when
// nothing is hit.
float SurfaceHeightForMode(float x, float z, int mode, int pickMask);

// Whether SurfaceHeightForMode answers 0 everywhere for the mode: the mode probes nothing, or
// the design gives no surface but level ground at 0 for it. Sampling then knows every height
// without asking for it.
bool SurfaceHeightIsZero(int mode);
