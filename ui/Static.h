#pragma once

// The program's label: text in the dialog font on the theme's background, optionally framed,
// wrapped or right-aligned. Owners set the fields; a single-line label that does not fit ends
// in "..." when endEllipsis is set.
#include "platform/window/Wnd.h"

#include <string>

class Static : public Wnd
{
public:
    bool Create(Wnd* parent, const Rect& rect, int id, const std::wstring& text, unsigned style = kWndVisible);

    // The height the text takes at the dialog font, broken between words within the width as a
    // wrapped label draws it (0 without a window system to measure with).
    static int WrappedHeight(const std::wstring& text, int width);
    // Whether the label's whole text shows in its window: no more than the 299 characters a label
    // draws; wrapped, every line within its height; on one line, within its width (a line that
    // may end in "..." always fits).
    bool TextFits() const;

    bool transparent = false; // keep what is under it (the parent's colour)
    bool framed = false;      // a DivLineColor frame, text indented 3 px
    bool wrap = false;        // several lines, broken between words
    bool rightAligned = false;
    bool endEllipsis = false;
    bool pathEllipsis = false;
    Color textColor = 0;      // shown when enabled (usually DlgTextColor)
    Color backColor = 0;      // 0: the theme's BackColor

protected:
    // A label: no tab stop (its mnemonic reaches the control after it).
    unsigned OnGetDlgCode() override;
    void PreSubclassWindow() override;
    void DrawItem(DrawContext& dc) override;
    // The ink and the fill it was given move to the new scheme's.
    void OnColorsChanged(const ColorChange& change) override;
    Color BackgroundColor() const override { return transparent ? kNoBackground : Wnd::BackgroundColor(); }
};
