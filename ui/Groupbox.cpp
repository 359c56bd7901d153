/*
 * Draws a captioned frame and cuts the window down to what it draws. FrameRect and CaptionRect are
 * the shared geometry: OnSize builds the region from them and OnPaint paints the same rectangles,
 * so a change to either helper moves both together.
 */
#include "ui/Groupbox.h"

#include "platform/window/DialogCodes.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

bool Groupbox::Create(Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style)
{
    if (!CreateUiChild(*this, parent, rect, id, caption, style))
        return false;
    // Run directly, so the region is set whatever size messages creation itself sent.
    OnSize(rect.Width(), rect.Height());
    return true;
}

void Groupbox::PreSubclassWindow()
{
    SendToBack();
    SetFont(UiFont());
}

Rect Groupbox::FrameRect() const
{
    Rect frame = GetClientRect();
    // Lowered by half the caption's height, so the top edge runs through the middle of the text.
    if (!GetWindowText().empty())
        frame.top += BaseUnitY() / 2;
    return frame;
}

Rect Groupbox::CaptionRect() const
{
    const int left = ScalePx(8) + 1;
    // If ScalePx returns its argument unchanged and the text is 40 pixels wide, left is 9 and the
    // box spans 6 to 52.
    const int width = MeasureTextWidth(UiFont(), GetWindowText());
    return {left - ScalePx(3), 0, left + width + ScalePx(3), BaseUnitY()};
}

void Groupbox::OnSize(int cx, int cy)
{
    (void)cx, (void)cy;
    // The outline and the caption only.
    const Rect f = FrameRect();
    frameRegion = {{f.left, f.top, f.right, f.top + 1},
                                {f.left, f.bottom - 1, f.right, f.bottom},
                                {f.left, f.top, f.left + 1, f.bottom},
                                {f.right - 1, f.top, f.right, f.bottom}};
    if (!GetWindowText().empty())
        frameRegion.push_back(CaptionRect());
    SetWindowRegion(frameRegion);
}

void Groupbox::OnEnable(bool enabled)
{
    (void)enabled;
    // The caption's colour depends on the enabled state, so it has to be painted again.
    Invalidate();
}

void Groupbox::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colors = UiColors();
    dc.FillRect(GetClientRect(), colors.BackColor);
    dc.FrameRect(FrameRect(), colors.DivLineColor);
    const std::wstring text = GetWindowText();
    if (text.empty())
        return;
    const Rect caption = CaptionRect();
    // Erases the frame's top edge behind the text and 3 scaled pixels to either side.
    dc.FillRect(caption, colors.BackColor);
    dc.SetFont(UiFont());
    dc.SetTextColor(IsWindowEnabled() ? colors.DlgTextColor : colors.DlgDisabledTextColor);
    Rect box{caption.left + ScalePx(3), 0, caption.right - ScalePx(3), BaseUnitY()};
    dc.DrawText(text, box, kTextSingleLine | kTextVCenter);
}

unsigned Groupbox::OnGetDlgCode() { return DLGC_STATIC; }
