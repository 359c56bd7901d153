#pragma once

// Resizable dialogs keep their place and size between runs: the platform's 44-byte placement
// record under a binary value of the profile's "Settings" section (UiHost::ProfileBinary).
#include <cstdint>
#include <initializer_list>
#include <vector>

class Button;
class Wnd;
struct Rect;

// Moves the window to the stored normal rectangle when the value holds exactly 44 bytes; the
// rectangle is bounded first (a damaged value never asks for a huge or far-off window).
bool RestoreDialogPlacement(Wnd& dialog, const char* key);
void StoreDialogPlacement(const Wnd& dialog, const char* key);

// The column of buttons at the right of a resizable dialog: as wide as the widest button's own
// width and 50/4 base units, 14/8 units high, a step of that plus 6/8 units, 2 units from the
// right edge. Place moves a button of the column to a top.
struct ButtonColumn
{
    ButtonColumn(const Rect& client, std::initializer_list<Button*> buttons);
    void Place(Button& button, int top) const;
    int x = 0, width = 0, height = 0, step = 0;
};
