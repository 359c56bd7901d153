#pragma once

// Surface snapping reaches the open design, the view, the program's snap switch and the model
// store through these hooks (objects/SurfaceSnap.h); installed at start-up, removed at exit.
void InstallSurfaceSnapServices(bool on);
