#include "ui/Button.h"

#include "core/Caption.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

std::wstring FormatKeyHint(const std::wstring& text, bool disabled)
{
    return AddCaptionIcon(text, disabled);
}

int Button::CalcWidth()
{
    DrawBitmap scratch(1, 1);
    DrawContext dc(scratch);
    Point size;
    DrawTextWithIcons(dc, FormatKeyHint(GetWindowText(), false), {0, 0}, 0, 0, &size);
    return size.x + 2 * ScalePx(4);
}

void Button::DrawItem(DrawContext& dc)
{
    const bool enabled = IsWindowEnabled();
    const std::wstring caption = icon == -1 ? FormatKeyHint(GetWindowText(), !enabled) : std::wstring();
    int row = 0;
    Point offset{0, 0};
    Color color = UiColors().DlgTextColor;
    if (!enabled) {
        row = 4;
        color = UiColors().DlgDisabledTextColor;
    } else if (pressed) {
        row = hot ? 1 : 0;
        if (hot)
            offset = {1, 1};
    } else {
        row = hot ? 2 : 0;
    }
    DrawButtonFace(dc, GetClientRect(), caption.c_str(), row, color, offset, false, 9);
    if (caption.empty() && icon != -1)
        DrawUiIcon(dc, GetClientRect(), icon, !enabled);
}
