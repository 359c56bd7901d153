#include "core/WaitCursor.h"

int WaitCursorCount = 0;

// The window layer shows the cursor itself from the count; nothing else to begin or end here.
WaitCursor::WaitCursor() { ++WaitCursorCount; }

WaitCursor::~WaitCursor() { --WaitCursorCount; }
