#pragma once

// The program's push button: a themed face (normal, hot, pressed, disabled) with its caption
// or an icon of the small icon strip. A click posts WM_COMMAND with the control id to the
// parent (see PushButtonBase).
#include "ui/PushButtonBase.h"

class Button : public PushButtonBase
{
public:
    // Small icon drawn instead of the caption; -1 for the caption.
    int icon = -1;

    // The width the caption needs (key hints and icons included) plus 4 px on each side.
    int CalcWidth();

protected:
    void DrawItem(DrawContext& dc) override;
};

// A caption with its key hint icon (the caption table of the command captions); disabled gives
// the dimmed icon.
std::wstring FormatKeyHint(const std::wstring& text, bool disabled);
