#pragma once

// A colour swatch of a dialog: the colour in a one-pixel frame. A click posts WM_COMMAND
// (control id) to the parent, which opens the colour chooser and sets the new colour.
#include "platform/window/Wnd.h"

class ColorSwatch : public Wnd
{
public:
    // Made over the dialog's placeholder rectangle.
    bool Create(Wnd* parent, const Rect& rect, int id, Color color);
    // 0x00BBGGRR; the alpha byte is ignored.
    void SetColor(Color color);
    Color GetColor() const { return m_color; }

protected:
    void DrawItem(DrawContext& dc) override;
    void OnLButtonDown(unsigned flags, Point point) override;

private:
    Color m_color = 0;
};
