#pragma once

#include "plan/print/MovePLColumnUpCmd.h"

// Moves the plant legend's current column one place to the right; the current column follows it.
class MovePLColumnDownCmd : public MovePLColumnUpCmd
{
public:
    MovePLColumnDownCmd(Scene* scene, CadPlantLegend* legend);
    void Do() override;
    void Undo() override;
};
