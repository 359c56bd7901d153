#pragma once

class Wnd;

// The accent wizard over the main frame: a ready-made accent from a style file, added to the
// centre of the design.
void RunAccentWizard(Wnd* parent);
