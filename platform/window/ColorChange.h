#pragma once

// A change of the colours the program's windows are drawn in (a colour scheme chosen while the
// program runs): the old and the new colour of each kind. A window that kept a colour when it was
// made (a label's ink, a row's ground) moves it with the kind's pair whose old colour it was;
// a colour that was none of them (a value's own colour, the white of a pane that is white in
// every scheme) stays.
#include "platform/draw/DrawTypes.h"

#include <utility>
#include <vector>

struct ColorChange
{
    using Moves = std::vector<std::pair<Color, Color>>;
    Moves grounds; // what windows, rows and labels are filled with
    Moves fields;  // the grounds of edits and lists
    Moves inks;    // texts, marks and frames

    // The first pair whose old colour is the colour gives its new one; otherwise the colour.
    Color Ground(Color c) const { return Moved(grounds, c); }
    Color Field(Color c) const { return Moved(fields, c); }
    Color Ink(Color c) const { return Moved(inks, c); }
    static Color Moved(const Moves& moves, Color c);
};
