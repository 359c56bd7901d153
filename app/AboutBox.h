#pragma once

// The about box of the Help menu: its picture, the version, the support text and the legal
// notice, and a close box that lights up under the mouse. A click anywhere closes it.
#include "platform/draw/DrawBitmap.h"
#include "ui/BaseDialog.h"

class AboutBox : public BaseDialog
{
public:
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 348;

    explicit AboutBox(Wnd* parent);
    ~AboutBox() override;

    static Rect CloseRect();
    // The support text: lines separated by carriage returns.
    static std::wstring SupportText();

protected:
    bool OnInitDialog() override;
    void OnPaint(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

private:
    bool m_overClose = false;
    DrawBitmap m_background;
    DrawBitmap m_close;
    DrawBitmap m_closeHot;
};
