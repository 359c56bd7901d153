#pragma once

// The panel of a terrain class (contour lines and the ground shapers) over its class defaults,
// shown while its drawing tool is current; other classes show nothing.
void ShowSculptorDefaultsPanel(int classId);
