#pragma once

class Wnd;

// Runs the terrain elevation import wizard modally over the main window.
void RunElevationImportWizard(Wnd* parent);
