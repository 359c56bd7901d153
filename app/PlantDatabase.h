#pragma once

// The program's plant model database lives from start-up until the design and its plants are
// gone and before the device goes: the models it shares hold device resources. So does the
// target the plan symbols are rendered into.
void InstallPlantModelDb(bool on);
bool PlantModelDbInstalled();
