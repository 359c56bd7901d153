#pragma once

// One button (or separator) of a Toolbar: its command, rectangle, state and the four faces
// (normal, hover, pressed, disabled) rendered once when the toolbar is built.
#include "platform/draw/DrawBitmap.h"
#include "platform/window/Wnd.h"

#include <memory>

class ToolbarButton
{
public:
    // -1: separator of a horizontal toolbar, -2: of a vertical one.
    int command = 0;
    int helpTopic = 0;
    DrawBitmap faces[4];
    Rect rect;
    // -1 disabled, 0 normal, 1 checked (shown pressed).
    int state = 0;
    bool visible = true;
    // The child the rich tooltip is attached to (only when the command has a tooltip body).
    std::unique_ptr<Wnd> anchor;

    bool IsSeparator() const { return command == -1 || command == -2; }
};
