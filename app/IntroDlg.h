#pragma once

// The welcome menu: seven drawn items over a picture (new design, open, sample, wizard,
// tutorials, the photo program, and "Show these options at startup"), a close box, and the
// version. Ends with the item's number (0, 1, 2, 3, 5) or -1 (close box, Enter, Escape); the
// tutorials item opens the tutorials page and the last one switches ShowIntro at once.
#include "platform/draw/DrawBitmap.h"
#include "ui/BaseDialog.h"

class IntroDlg : public BaseDialog
{
public:
    static constexpr int kWidth = 580;
    static constexpr int kHeight = 480;
    static constexpr int kItems = 7;
    static constexpr int kShowIntroItem = 6;
    static constexpr int kTutorialsItem = 4;
    static constexpr int kToggleCommand = 2225;

    explicit IntroDlg(Wnd* parent);
    ~IntroDlg() override;

    // The item's text and hit rectangles (scaled); the hit test's answer for a client point:
    // the first hit rectangle holding it in the order 2, 0, 1, 3, 4, 5, 6, or -1.
    static Rect TextRect(int item);
    static Rect HitRect(int item);
    static int HitTest(Point point);
    static Rect CloseRect();

    int Hovered() const { return m_hovered; }
    // What a click at the client point does (tests drive it too).
    void ClickAt(Point point);

protected:
    bool OnInitDialog() override;
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnTimer(int id) override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    void ToggleShowIntro();

    int m_hovered = -1;
    bool m_overClose = false;
    DrawBitmap m_background;
    DrawBitmap m_check;
    DrawBitmap m_close;
    DrawBitmap m_closeHot;
};
