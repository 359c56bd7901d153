/*
 * Keeps the platform's wait cursor and the live count in step.
 */
#include "core/WaitCursor.h"

int WaitCursorCount = 0;

#include "platform/window/Cursor.h"

WaitCursor::WaitCursor()
{
    BeginWaitCursor();
    ++WaitCursorCount;
}

WaitCursor::~WaitCursor()
{
    --WaitCursorCount;
    EndWaitCursor();
}
