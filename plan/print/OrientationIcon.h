#pragma once

// The page's orientation picture of the print dialogs: icon 5202 (portrait) or 5203
// (landscape), drawn from the interface's dialog icons.
#include "platform/window/Wnd.h"

class OrientationIcon : public Wnd
{
public:
    bool Create(Wnd* parent, const Rect& rect, int id, const std::wstring& text);
    // Repaints when the icon changes.
    void SetIcon(int icon);
    int Icon() const { return m_icon; }
    // The icon's file, data-relative.
    static std::wstring IconPath(int icon);

protected:
    void OnPaint(DrawContext& dc) override;

private:
    int m_icon = 0;
};
