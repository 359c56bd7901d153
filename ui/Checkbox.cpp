#include "ui/Checkbox.h"

#include "platform/window/Dialog.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

void Checkbox::Exchange(DataExchange& dx, int id, bool& checked)
{
    auto* box = dynamic_cast<Checkbox*>(dx.PrepareCtrl(id));
    if (!box)
        return;
    if (dx.saveAndValidate) {
        checked = box->state == 0;
    } else {
        box->state = checked ? 0 : 1;
        box->Invalidate();
    }
}

void Checkbox::PerformClick()
{
    state = state == 1 ? 0 : 1;
}

// The mark's square and the caption beside it, shared with the radio button.
Rect MarkSquare(const Rect& client)
{
    const int size = ScalePx(13);
    const int top = client.Height() / 2 - (13 * ScreenDpi() + 95) / 192;
    return {0, top, size, top + size};
}

void Checkbox::DrawItem(DrawContext& dc)
{
    dc.FillRect(GetClientRect(), UiColors().BackColor);
    const std::wstring text = GetWindowText();
    DrawCheckBox(dc, MarkSquare(GetClientRect()), text.c_str(), state, hot, !IsWindowEnabled());
}
