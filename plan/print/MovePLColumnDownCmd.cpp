/*
 * Steps the legend's current column right through the inherited Shift; Undo runs the same step
 * leftwards, without stored column numbers.
 */
#include "plan/print/MovePLColumnDownCmd.h"

#include "plan/print/CadPlantLegend.h"

MovePLColumnDownCmd::MovePLColumnDownCmd(Scene* scene, CadPlantLegend* legend)
    : MovePLColumnUpCmd(scene, legend, 9475)
{
}

void MovePLColumnDownCmd::Do()
{
    BeginDo();
    Shift(1);
    m_done = true;
}

void MovePLColumnDownCmd::Undo()
{
    EndUndo();
    Shift(-1);
    m_done = false;
}
