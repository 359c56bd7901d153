/*
 * Draws a text label and measures whether its text fits. Drawing and measuring repeat the same
 * rules (the 299-character cut, the frame's indent, the dialog font), so a change to one has to be
 * made in the other.
 */
#include "ui/Static.h"

#include "platform/window/DialogCodes.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include "platform/draw/DrawContext.h"

bool Static::Create(Wnd* parent, const Rect& rect, int id, const std::wstring& text, unsigned style)
{
    if (!CreateUiChild(*this, parent, rect, id, text, style))
        return false;
    // Replaces whatever ink was set earlier, so an owner's own textColor must be assigned after
    // Create.
    textColor = UiColors().DlgTextColor;
    return true;
}

void Static::PreSubclassWindow()
{
    SetFont(UiFont());
}

void Static::OnColorsChanged(const ColorChange& change)
{
    Wnd::OnColorsChanged(change);
    textColor = change.Ink(textColor);
    // Zero is the marker for the theme's background and must stay zero, or the label would stop
    // following the theme.
    if (backColor != 0)
        backColor = change.Ground(backColor);
}

void Static::DrawItem(DrawContext& dc)
{
    const Rect client = GetClientRect();
    std::wstring text = GetWindowText();
    if (text.size() > 299)
        text.resize(299);
    // An empty label is filled with the theme's colour even when it has a backColor.
    if (!transparent)
        dc.FillRect(client, backColor != 0 && !text.empty() ? backColor : UiColors().BackColor);
    dc.SetFont(UiFont());
    dc.SetTextColor(IsWindowEnabled() ? textColor : UiColors().DlgDisabledTextColor);
    Rect box = client;
    if (framed)
        box.left += ScalePx(3);
    unsigned flags = rightAligned ? kTextRight : kTextLeft;
    // The ellipsis flags count on a single line only, and endEllipsis wins when both are set.
    if (wrap)
        flags |= kTextWordBreak;
    else
        flags |= kTextSingleLine | kTextVCenter | (endEllipsis ? kTextEndEllipsis : pathEllipsis ? kTextPathEllipsis : 0);
    dc.DrawText(text, box, flags);
    if (framed)
        dc.FrameRect(client, UiColors().DivLineColor);
}

int Static::WrappedHeight(const std::wstring& text, int width)
{
    // Nothing is drawn on this small bitmap; it only supplies a context for measuring, and
    // kTextCalcRect makes DrawText extend the rectangle instead.
    DrawBitmap scratch(8, 8);
    DrawContext dc(scratch);
    dc.SetFont(UiFont());
    Rect needed{0, 0, width, 0};
    dc.DrawText(text, needed, kTextCalcRect | kTextWordBreak | kTextLeft);
    return needed.Height();
}

bool Static::TextFits() const
{
    // A label draws its first 299 characters only.
    const std::wstring text = GetWindowText();
    if (text.size() > 299)
        return false;
    if (text.empty() || (!wrap && (endEllipsis || pathEllipsis)))
        return true;
    const Rect client = GetClientRect();
    const int width = client.Width() - (framed ? ScalePx(3) : 0);
    if (wrap)
        return WrappedHeight(text, width) <= client.Height();
    DrawBitmap scratch(8, 8);
    DrawContext dc(scratch);
    dc.SetFont(UiFont());
    return dc.TextExtent(text).x <= width;
}

unsigned Static::OnGetDlgCode() { return DLGC_STATIC; }
