/*
 * Lays out a label, a thumbnail and an optional button, and turns window messages into calls the
 * derived rows override. The thumbnail holds the row's state: Path and IsEnabled both read from
 * it. The options button talks to the row by messages, where kSetValue leads through OnSetValue to
 * SetText and kGetValue is answered by GetValue.
 */
#include "ui/UIResourceRow.h"

#include "catalog/PreviewWindow.h"
#include "core/Caption.h"
#include "document/PathUtils.h"
#include "platform/window/WindowMessages.h"
#include "ui/TextureOptionsButton.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

UIResourceRow::UIResourceRow(UIControl* parentControl, int propertyId, const std::wstring& caption,
                             const std::wstring& extra1, const std::wstring& extra2, int number,
                             std::unique_ptr<PreviewWindow> preview, const wchar_t* failureText)
    : UIControl(propertyId, parentControl), thumbnail(std::move(preview)), browserText(extra2), browserNumber(number)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(failureText);
    SetBackgroundColor(UiColors().BackColor);
    // An extra1 of "a,b" gives the browser the folders a and b.
    SplitString(extra1.c_str(), folders, L',');
    label.textColor = UiColors().DlgTextColor;
    label.Create(this, {0, 0, 0, 0}, 0, caption);
    const int side = BaseUnitsX(60, 4);
    // A null preview is replaced by a plain one, so later methods can use the thumbnail without a
    // check.
    if (!thumbnail)
        thumbnail = std::make_unique<PreviewWindow>();
    // The size given here lasts: Measure and OnSize read it back from the thumbnail, and a zero
    // size would give a row without height.
    thumbnail->Create(this, {0, 0, side, side}, 0);
}

UIResourceRow::~UIResourceRow()
{
    // The thumbnail is a child of the row window, so it goes first.
    thumbnail.reset();
    DestroyWindow();
}

bool UIResourceRow::IsEnabled()
{
    return thumbnail->IsWindowEnabled();
}

UiExtent UIResourceRow::Measure(int availableWidth)
{
    return {0, 0, availableWidth, thumbnail->GetClientRect().Height()};
}

const std::wstring& UIResourceRow::Path() const
{
    return thumbnail->GetPath();
}

bool UIResourceRow::ShowPath(const std::wstring& path)
{
    return thumbnail->SetPath(path) != 0;
}

bool UIResourceRow::Browse(int category, std::wstring& chosen)
{
    // The browser gets the current path along with the row's folders, text and number.
    return TheUiHost().BrowseLibrary(this, {category}, Path(), folders, browserText, browserNumber, chosen);
}

void UIResourceRow::OfferOptions(OptionsToggleButton& button, int plainKind)
{
    const bool wanted = !Path().empty() && GetFileKind(Path()) != plainKind;
    // If the button is already in the wanted state, the parent is spared a repaint.
    if (wanted == button.IsEnabled())
        return;
    button.Enable(wanted);
    button.ShowWindow(wanted);
    if (Wnd* parentWnd = GetParent())
        parentWnd->Invalidate();
}

void UIResourceRow::EnableParts(bool enable, bool withLabel)
{
    EnableWindow(enable);
    thumbnail->EnableWindow(enable);
    if (withLabel)
        label.EnableWindow(enable);
}

void UIResourceRow::OnSize(int cx, int cy)
{
    if (cx == 0 || cy == 0 || !thumbnail)
        return;
    const int left = BaseUnitsX(60, 4);
    label.MoveWindow({0, 0, left, cy});
    const Rect own = thumbnail->GetClientRect();
    thumbnail->MoveWindow({left, 0, left + own.Width(), own.Height()});
    if (Wnd* options = Options()) {
        const int x = left + own.Width() + BaseUnitsX(6, 4);
        // Centres the button on the thumbnail: for a height of 80 and a row height of 24, it runs
        // from 28 to 52.
        const int y = own.Height() / 2 - RowHeight() / 2;
        options->MoveWindow({x, y, x + BaseUnitsX(18, 4), y + RowHeight()});
    }
}

intptr_t UIResourceRow::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) {
        // The casts to int16_t keep the sign: a low word of 0xFFFE becomes -2, not 65534.
        const Point point{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
        if (msg == WM_RBUTTONDOWN)
            OnRightClick(point);
        else if (thumbnail->GetWindowRect().Contains(point))
            OnThumbnailClick();
        return 0;
    }
    // The options button's messages carry whole texts.
    if (msg == TextureOptionsButton::kSetValue && lParam) {
        // lParam points to the sender's string, which must live until this call returns, so the
        // message has to be sent and not posted. The copy can be cut without touching that string:
        // "a.jpg?x" becomes "a.jpg", and a text without "?" stays whole.
        std::wstring text = *reinterpret_cast<const std::wstring*>(lParam);
        // Class defaults keep no adjustment part.
        if (ShowsClassDefaults())
            text = text.substr(0, text.find(L'?'));
        OnSetValue(text, wParam != 0);
        return 0;
    }
    // Here lParam points to a string of the sender's that receives the answer; a wParam of 1 asks
    // for the copy form.
    if (msg == TextureOptionsButton::kGetValue && lParam) {
        *reinterpret_cast<std::wstring*>(lParam) = GetValue(wParam == 1);
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}
