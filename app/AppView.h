#pragma once

// Wires the view and its drawing window to the program: the design's picks and bounds, the
// input listeners, the tools' clocks and design, and the message boxes. The main window calls it
// once before it makes the view.
void InstallViewServices();
