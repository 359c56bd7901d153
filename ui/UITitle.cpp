/*
 * Paints the icon and title itself; the optional help button is the only child window. Measure
 * reserves height for the tallest of icon, font and button, and OnSize and OnPaint centre their
 * parts within the height they are given.
 */
#include "ui/UITitle.h"

#include "platform/draw/DrawBitmap.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
int IconSize()
{
    return ScalePx(32);
}
} // namespace

UITitle::UITitle(UIControl* parentControl, int propertyId, const std::wstring& text, int objectClass, bool helpButton)
    : UIControl(propertyId, parentControl), classId(objectClass), title(text),
      titleFont(DrawFont::FromPoints(L"MS Shell Dlg", 120, ScreenDpi()))
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId, 0))
        TheUiHost().FatalError(L"Error creating title group window");
    SetWindowText(title);
    if (helpButton) {
        help = std::make_unique<Button>();
        // If the button cannot be made, the row goes on as one without help, which Measure and
        // OnSize recognise by the null pointer.
        if (!help->Create(this, {0, 0, 0, 0}, kHelpId, L"?"))
            help.reset();
    }
    ShowWindow(true);
    UpdateWindow();
}

UITitle::~UITitle()
{
    help.reset();
    DestroyWindow();
}

UiExtent UITitle::Measure(int availableWidth)
{
    // For an icon of 32, a font height of 20 and a row height of 24, the maximum is 36 and the row
    // asks for 39.
    int h = std::max(IconSize() + 4, MeasureFont(titleFont).height);
    if (help)
        h = std::max(h, RowHeight());
    return {0, 0, availableWidth, h + 3};
}

void UITitle::OnSize(int cx, int cy)
{
    if (!help)
        return;
    const int width = BaseUnitsX(14, 4);
    const int x = cx - width - 6;
    // Centres the button vertically: cy 39 and a row height of 24 give 19 - 12 = 7, so it spans 7
    // to 31.
    const int y = cy / 2 - RowHeight() / 2;
    help->MoveWindow({x, y, x + width, y + RowHeight()});
}

void UITitle::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    // The icon stands on the row's own ground: the scheme's strip draws pale glyphs for a dark
    // ground, which a white tile would swallow.
    std::unique_ptr<DrawBitmap> icon = TheUiHost().MakeClassIcon(classId, UiColors().BackColor);
    const int textWidth = MeasureTextWidth(titleFont, title);
    int textLeft = 2 * BaseUnitX() + IconSize();
    // The icon gives way when it is missing or would not fit beside the whole title. With a base
    // unit of 8 and an icon of 32, text starts at 48; a title of 200 then needs 248, so at 240 the
    // icon is left out and the text starts at 8.
    if (!icon || icon->IsNull() || client.Width() < textLeft + textWidth) {
        textLeft = BaseUnitX();
    } else {
        const int y = (client.Height() - icon->Height()) / 2;
        dc.AlphaBlend(BaseUnitX(), y, *icon, {0, 0, icon->Width(), icon->Height()});
    }
    dc.SetFont(titleFont);
    dc.SetTextColor(UiColors().DlgTextColor);
    Rect rect{textLeft, 0, client.right, client.bottom};
    dc.DrawText(title, rect, kTextLeft | kTextVCenter | kTextSingleLine);
}

bool UITitle::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId != kHelpId)
        return false;
    // The command counts as handled even when no design is open; there is just no help shown.
    if (TheUiHost().DesignOpen())
        TheUiHost().ShowContextHelp();
    return true;
}
