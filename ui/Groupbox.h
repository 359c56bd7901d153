#pragma once

// The program's group box: a one-pixel DivLineColor frame with its caption in the top edge. The
// window consists of its outline and caption only, so it covers none of the controls inside it;
// it lies below its siblings.
#include "platform/window/Wnd.h"

#include <string>
#include <vector>

class Groupbox : public Wnd
{
public:
    bool Create(Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style = kWndVisible);

    // The window's region: the one-pixel outline and the caption.
    std::vector<Rect> frameRegion;

protected:
    // A label: no tab stop (its mnemonic reaches the control after it).
    unsigned OnGetDlgCode() override;
    // Behind its siblings, in the dialog font.
    void PreSubclassWindow() override;
    void OnPaint(DrawContext& dc) override;
    void OnSize(int cx, int cy) override;
    void OnEnable(bool enabled) override;

private:
    Rect FrameRect() const;
    Rect CaptionRect() const;
};
