#pragma once

// Wires the settings dialogs and the tools to the program: the tools' clocks and design, and the
// message boxes. The main window calls it once before it makes the view.
void InstallViewServices();
