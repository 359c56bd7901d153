/*
 * Takes a colour from the pixel under a click, holding the mouse capture so that clicks outside
 * the toggle arrive here. OnToggled starts a pick, and a click, the right button or CancelPicking
 * ends it through StopPicking. While picking is set, presses and moves are kept from the base
 * toggle.
 */
#include "ui/PickColor.h"

#include "platform/window/WindowMessages.h"
#include "ui/CursorTable.h"

namespace {
constexpr int kPickerCursor = 76;
}

void PickColor::OnToggled()
{
    if (checked) {
        SetCapture();
        picking = true;
        SetProgramCursor(kPickerCursor);
        Invalidate();
    } else {
        picking = false;
    }
}

void PickColor::StopPicking()
{
    // Cleared before the capture is let go, so a capture change caused by the release finds
    // picking already off.
    picking = false;
    ReleaseCapture();
    checked = false;
    Invalidate();
}

void PickColor::CancelPicking()
{
    if (picking)
        StopPicking();
}

bool PickColor::IsPicking()
{
    if (picking && Wnd::GetCapture())
        return true;
    picking = false;
    return false;
}

void PickColor::OnLButtonDown(unsigned flags, Point point)
{
    if (!picking) {
        Toggle::OnLButtonDown(flags, point);
        return;
    }
    const Point screen = ClientToScreen(point);
    Wnd* under = FromScreenPoint(screen);
    const bool self = under == this;
    if (under && !self) {
        // The pixel as the window shows it now.
        const DrawBitmap picture = under->Grab();
        const Point at = under->ScreenToClient(screen);
        const uint32_t argb = picture.Pixel(at.x, at.y);
        // The alpha byte is dropped: 0xFF336699 gives red 0x33, green 0x66 and blue 0x99.
        color = Rgb(static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
                    static_cast<int>(argb & 255));
    }
    StopPicking();
    if (!self) {
        Invalidate();
        // Posted rather than sent, so the parent acts on it after this handler has returned.
        if (Wnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), 0), 0);
    }
}

void PickColor::OnRButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    if (picking)
        StopPicking();
}

void PickColor::OnMouseMove(unsigned flags, Point point)
{
    if (!picking)
        Toggle::OnMouseMove(flags, point);
}

void PickColor::OnCaptureChanged(Wnd* newCapture)
{
    picking = false;
    Toggle::OnCaptureChanged(newCapture);
}
