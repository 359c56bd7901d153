#pragma once

// Number of live wait cursors; while above 0 the 3D view keeps showing the wait cursor
// instead of the tool's cursor.
extern int WaitCursorCount;

// Shows the wait cursor for its lifetime; nests.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
