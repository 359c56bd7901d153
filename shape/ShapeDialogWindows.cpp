/*
 * Keeps one table of dialog functions, shared through a returned reference.
 */
#include "shape/ShapeDialogWindows.h"

ShapeDialogWindows& GetShapeDialogWindows()
{
    static ShapeDialogWindows windows;
    return windows;
}
