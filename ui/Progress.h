#pragma once

// The bar of a progress window: the part of its range reached so far, filled in the theme's
// accent over a framed well. The owner sets the range and the position.
#include "platform/window/Wnd.h"

class Progress : public Wnd
{
public:
    // An empty or reversed range keeps the bar empty.
    void SetRange32(int low, int high);
    // Held in the range.
    void SetPos(int pos);
    int GetPos() const { return m_pos; }
    int Low() const { return m_low; }
    int High() const { return m_high; }

protected:
    void DrawItem(DrawContext& dc) override;

private:
    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
};
