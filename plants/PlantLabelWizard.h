#pragma once

// The plant label wizard of command 1907 over the open design.
class Wnd;

void RunPlantLabelWizard(Wnd* parent);
