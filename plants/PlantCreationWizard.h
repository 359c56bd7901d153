#pragma once

// The plant creation wizard of command 1066 over the one selected plant of the design.
class Scene;
class Wnd;

// Nothing happens unless exactly one object is selected and it is a plant.
void RunPlantCreationWizard(Wnd* parent, Scene* scene);
