#pragma once

// The vertical ray query through which curves find the surface under a point (from y = 7200
// down to y = -7200). The open design installs its ray pick here; without one nothing is hit.
using SurfaceProbeFn = bool (*)(float x, float z, int pickMask, float& hitY);

void SetSurfaceProbe(SurfaceProbeFn probe);

// The surface height under (x, z) for elevation modes 1 to 5 (mode 5 is always 0); 0 when
// nothing is hit.
float SurfaceHeightForMode(float x, float z, int mode, int pickMask);

// Whether SurfaceHeightForMode answers 0 everywhere for the mode: no probe is installed, or the
// mode probes nothing. Sampling then knows every height without asking for it.
bool SurfaceHeightIsZero(int mode);
