/*
 * Swaps the plant legend's current column with its left neighbour, and back on Undo; the rightward
 * command reuses Shift.
 */
#include "plan/print/MovePLColumnUpCmd.h"

#include "objects/ObjectTable.h"
#include "plan/print/CadPlantLegend.h"

MovePLColumnUpCmd::MovePLColumnUpCmd(Scene* scene, CadPlantLegend* legend) : MovePLColumnUpCmd(scene, legend, 9474) {}

MovePLColumnUpCmd::MovePLColumnUpCmd(Scene* scene, CadPlantLegend* legend, int stringId)
    : Cmd(scene, stringId, 0), m_legend(legend ? legend->Handle() : kNoHandle)
{
}

void MovePLColumnUpCmd::Shift(int step)
{
    auto* legend = static_cast<CadPlantLegend*>(ObjectTable::ResolveHandle(m_legend, CadPlantLegend::kClassId));
    if (!legend)
        return;
    // Read afresh on each run, as no index is stored: from column 3, Do swaps 2 and 3, then Undo
    // starts at 2.
    const int c = legend->CurColumn;
    if (step < 0)
        legend->SwapColumns(c - 1, c, c - 1);
    else
        legend->SwapColumns(c, c + 1, c + 1);
}

void MovePLColumnUpCmd::Do()
{
    BeginDo();
    Shift(-1);
    m_done = true;
}

void MovePLColumnUpCmd::Undo()
{
    EndUndo();
    Shift(1);
    m_done = false;
}
