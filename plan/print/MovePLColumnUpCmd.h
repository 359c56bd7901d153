#pragma once

#include "document/Cmd.h"
#include "objects/Control.h"

class CadPlantLegend;

// Moves the plant legend's current column one place to the left; the current column follows it.
class MovePLColumnUpCmd : public Cmd
{
public:
    MovePLColumnUpCmd(Scene* scene, CadPlantLegend* legend);
    void Do() override;
    void Undo() override;
    bool Done() const { return m_done; }

protected:
    MovePLColumnUpCmd(Scene* scene, CadPlantLegend* legend, int stringId);
    // The current column one place left (step -1) or right (+1), the current column with it.
    void Shift(int step);
    ObjectHandle m_legend;
    bool m_done = false;
};
