#pragma once

// The program's 101 mouse cursors, by number: system cursors (0 arrow, 1 hand, 2 wait),
// cursors drawn from the program's cursor pictures, and cursors made from a toolbar icon
// (the arrow with the icon of the object a tool creates, or the icon alone, centred). Built once
// at start-up, after the icon strips exist; kept until the program ends.
#include <memory>

class Cursor;

constexpr int kCursorCount = 101;

struct CursorDesc
{
    int id;
    int icon;      // column of the large icon strip, -1 for none
    int resource;  // the program's cursor picture, used without icons
    int smallIcon; // entry of the small icon strip, -1 for none
    int arrow;     // 1: with the arrow, hot spot at its tip; 0: the icon alone, centred
};
// The fixed table, in id order.
const CursorDesc* CursorDescriptions();

// Fills the table: system cursors, icon cursors from the strips, and the cursor pictures
// data/ui/cursors/<resource>.png (hot spot in the picture's companion text file); a picture that
// cannot be loaded logs "Error loading cursor <resource>" and leaves its entry empty.
void LoadCursors();
// Destroys the cursors (shutdown).
void FreeCursors();
// The cursor of the id, or null when it is empty or the table is not loaded; users fall back to
// the arrow then.
const Cursor* ProgramCursor(int id);
// Shows the cursor of the id, or the arrow when it is missing.
void SetProgramCursor(int id);
