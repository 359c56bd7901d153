#include "ui/ComboBox.h"

#include "platform/window/DialogCodes.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "ui/ThemedDraw.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
// Entries the dropped list shows before it would need to scroll.
constexpr int kMaxVisibleItems = 30;
// Posted by the dropped list to its combo box: wParam the picked entry + 1, or 0 to close. The
// list never deletes itself inside its own handler.
constexpr unsigned kListDoneMessage = WM_USER + 1;
} // namespace

// The dropped list: a popup below the combo box whose entries the combo box draws. The entry
// under the cursor shows selected; a click picks it, a click elsewhere or Escape closes.
class ComboBox::DropList : public Wnd
{
public:
    explicit DropList(ComboBox& owner) : m_owner(owner) { m_hover = owner.GetCurSel(); }
    ~DropList() override { DestroyWindow(); }

    int EntryAt(Point p) const
    {
        const int h = std::max(1, m_owner.GetItemHeight(0));
        if (!GetClientRect().Contains(p))
            return -1;
        const int index = (p.y - 1) / h + m_first;
        return index >= 0 && index < m_owner.GetCount() ? index : -1;
    }
    int m_first = 0;

protected:
    void OnPaint(DrawContext& dc) override
    {
        const UiThemeColors& theme = UiColors();
        const Rect client = GetClientRect();
        dc.FillRect(client, m_owner.OnCtlColorListBox(*this).background);
        const int h = m_owner.GetItemHeight(0);
        int y = 1;
        for (int i = m_first; i < m_owner.GetCount() && y < client.bottom; ++i, y += h) {
            ComboDrawItem item;
            item.ctlId = m_owner.GetDlgCtrlID();
            item.item = i;
            item.state = i == m_hover ? ODS_SELECTED | ODS_FOCUS : 0;
            item.rect = {1, y, client.right - 1, y + h};
            item.data = m_owner.GetItemData(i);
            dc.SetFont(UiFont());
            m_owner.DrawItem(dc, item);
        }
        dc.FrameRect(client, theme.EditBorderColor);
    }
    void OnMouseMove(unsigned flags, Point point) override
    {
        (void)flags;
        const int entry = EntryAt(point);
        if (entry >= 0 && entry != m_hover) {
            m_hover = entry;
            Invalidate();
        }
    }
    void OnLButtonDown(unsigned flags, Point point) override
    {
        (void)flags;
        // The list holds the capture while it is open, so a press anywhere arrives here.
        const int entry = EntryAt(point);
        m_owner.PostMessage(kListDoneMessage, static_cast<uintptr_t>(entry + 1), 0);
    }
    bool OnMouseWheel(unsigned flags, int delta, Point point) override
    {
        (void)flags, (void)point;
        const int h = std::max(1, m_owner.GetItemHeight(0));
        const int visible = std::max(1, (GetClientRect().Height() - 2) / h);
        const int last = std::max(0, m_owner.GetCount() - visible);
        m_first = std::clamp(m_first - delta / WHEEL_DELTA * 3, 0, last);
        Invalidate();
        return true;
    }
    void OnCaptureChanged(Wnd* newCapture) override
    {
        if (newCapture != this)
            m_owner.PostMessage(kListDoneMessage, 0, 0);
    }

private:
    ComboBox& m_owner;
    int m_hover = -1;
};

ComboBox::ComboBox() = default;

ComboBox::~ComboBox()
{
    m_list.reset();
    DestroyWindow();
}

int ComboBox::EdgeWidth()
{
    return ScalePx(2);
}

int ComboBox::ScrollBarWidth()
{
    return ScalePx(17);
}

bool ComboBox::Create(unsigned style, const Rect& rect, Wnd* parent, int id)
{
    m_style = style | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    return CreateChild(parent, rect, id, style & (kWndVisible | kWndDisabled));
}

void ComboBox::PreSubclassWindow()
{
    m_style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    SetFont(UiFont());
    m_fieldHeight = BaseUnitsY(12, 8);
    m_itemHeight = MeasureItem(0);
}

int ComboBox::MeasureItem(int item)
{
    (void)item;
    return BaseUnitsY(12, 8);
}

void ComboBox::SetItemHeight(int item, int height)
{
    (item < 0 ? m_fieldHeight : m_itemHeight) = std::max(0, height);
}

int ComboBox::AddString(const std::wstring& text)
{
    m_items.push_back({text, 0});
    return GetCount() - 1;
}

int ComboBox::InsertString(int index, const std::wstring& text)
{
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_items.insert(m_items.begin() + index, Item{text, 0});
    if (m_selection >= index)
        ++m_selection;
    return index;
}

void ComboBox::ResetContent()
{
    ShowDropDown(false);
    m_items.clear();
    m_selection = -1;
    Invalidate();
}

std::wstring ComboBox::GetLBText(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].text : std::wstring();
}

int ComboBox::SetItemData(int index, intptr_t data)
{
    if (index < 0 || index >= GetCount())
        return -1;
    m_items[static_cast<size_t>(index)].data = data;
    return 0;
}

intptr_t ComboBox::GetItemData(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].data : -1;
}

int ComboBox::SetCurSel(int index)
{
    m_selection = index >= 0 && index < GetCount() ? index : -1;
    Invalidate();
    return m_selection;
}

void ComboBox::SetItems(const std::vector<std::wstring>& texts, int selection)
{
    ResetContent();
    for (size_t i = 0; i < texts.size(); ++i)
        InsertString(static_cast<int>(i), texts[i]);
    if (selection != -1)
        SetCurSel(selection);
    Invalidate();
}

void ComboBox::SetDisplayText(const std::wstring& text)
{
    displayText = text;
    SetWindowText(text);
    Invalidate();
}

int ComboBox::OnGetText(wchar_t* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    // The whole display text when it fits; a caller that wants it all asks its length first.
    const int copied = std::min(static_cast<int>(displayText.size()), size - 1);
    std::copy_n(displayText.data(), copied, buffer);
    buffer[copied] = L'\0';
    return copied;
}

std::wstring ComboBox::ShownText(const std::wstring& text) const
{
    return productNames ? TheUiHost().ProductDisplayText(text) : text;
}

void ComboBox::FillItem(DrawContext& dc, const ComboDrawItem& item)
{
    const UiThemeColors& theme = UiColors();
    dc.FillRect(item.rect, item.state & (ODS_SELECTED | ODS_FOCUS) ? theme.SelTextBackColor : theme.EditBackColor);
}

Color ComboBox::ItemTextColor(unsigned state)
{
    const UiThemeColors& theme = UiColors();
    if (state & ODS_DISABLED)
        return theme.DlgDisabledTextColor;
    if ((state & ODS_SELECTED) && !(state & ODS_COMBOBOXEDIT))
        return theme.SelTextColor;
    return theme.DlgTextColor;
}

void ComboBox::DrawItem(DrawContext& dc, const ComboDrawItem& item)
{
    FillItem(dc, item);
    std::wstring text;
    const bool field = (item.state & ODS_COMBOBOXEDIT) != 0;
    if (field && !displayText.empty() && (item.item == GetCount() - 1 || item.item == -1))
        text = displayText;
    else if (item.item >= 0)
        text = GetLBText(item.item);
    text = ShownText(text);
    dc.SetTextColor(ItemTextColor(item.state));
    Rect rect = item.rect;
    rect.left = std::max(rect.left, 3);
    dc.DrawText(text, rect, kTextLeft | kTextVCenter | kTextSingleLine);
}

void ComboBox::OnPaint(DrawContext& dc)
{
    const UiThemeColors& theme = UiColors();
    const Rect client = GetClientRect();
    dc.FillRect(client, theme.EditBackColor);
    const Rect button{client.right - ScalePx(1) - client.Height() * 3 / 4, client.top, client.right, client.bottom};
    ComboDrawItem field;
    field.ctlId = GetDlgCtrlID();
    field.item = m_selection;
    field.state = ODS_COMBOBOXEDIT | (IsWindowEnabled() ? 0u : ODS_DISABLED);
    field.rect = {client.left, client.top, button.left - 1, client.bottom};
    field.data = m_selection >= 0 ? GetItemData(m_selection) : -1;
    dc.SetFont(UiFont());
    DrawItem(dc, field);
    const bool hover = IsWindowEnabled() && IsWindowVisible() && client.Contains(ScreenToClient(GetCursorPos()));
    DrawDropArrow(dc, button, hover);
    dc.FrameRect(client, theme.EditBorderColor);
}

bool ComboBox::OnMouseWheel(unsigned flags, int delta, Point point)
{
    (void)flags, (void)delta, (void)point;
    // The wheel never changes the selection. A focused box keeps the notches to itself; one the
    // pointer merely passes over hands them on, so a panel scrolling under a still pointer does
    // not stop at the first box that comes under it.
    return HasFocus();
}

void ComboBox::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    SetFocus();
    ShowDropDown(!GetDroppedState());
}

bool ComboBox::OnKeyDown(int key)
{
    if (key == VK_ESCAPE && GetDroppedState()) {
        ShowDropDown(false);
        return true;
    }
    // Return confirms the list's choice (its Downs take each entry at once and close it): it is
    // the list's, not the dialog's OK, so that a choice made by the keys keeps the dialog open.
    if (key == VK_RETURN) {
        if (GetDroppedState())
            ShowDropDown(false);
        return true;
    }
    if ((key == VK_UP || key == VK_DOWN) && GetCount() > 0) {
        const int next = std::clamp(m_selection + (key == VK_DOWN ? 1 : -1), 0, GetCount() - 1);
        if (next != m_selection)
            Pick(next);
        return true;
    }
    return false;
}

void ComboBox::OnEnable(bool enabled)
{
    if (!enabled)
        ShowDropDown(false);
    Invalidate();
}

intptr_t ComboBox::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    switch (msg) {
    case WM_GETTEXT:
        return OnGetText(reinterpret_cast<wchar_t*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return OnGetTextLength();
    case kListDoneMessage:
        if (wParam > 0 && static_cast<int>(wParam) <= GetCount())
            Pick(static_cast<int>(wParam) - 1);
        else
            ShowDropDown(false);
        return 0;
    default:
        return Wnd::OnMessage(msg, wParam, lParam);
    }
}

Rect ComboBox::PlaceDropList(const Rect& list, const Rect& monitor)
{
    if (monitor.IsEmpty())
        return list;
    const int dx = std::max(0, list.right - monitor.right);
    const int dy = std::max(0, list.bottom - monitor.bottom);
    Rect placed{list.left - dx, list.top - dy, list.right - dx, list.bottom - dy};
    // A list larger than the monitor keeps its top-left corner on it.
    const int backX = std::max(0, monitor.left - placed.left);
    const int backY = std::max(0, monitor.top - placed.top);
    return {placed.left + backX, placed.top + backY, placed.right + backX, placed.bottom + backY};
}

CtlColors ComboBox::OnCtlColorListBox(Wnd& list)
{
    const Rect rect = list.GetWindowRect();
    const Rect placed = PlaceDropList(rect, MonitorRectNearest(rect.left, rect.top));
    if (placed != rect)
        list.MoveWindow(placed, false);
    const UiThemeColors& theme = UiColors();
    CtlColors colors;
    colors.changed = true;
    colors.text = theme.DlgTextColor;
    colors.background = IsWindowEnabled() ? theme.EditBackColor : theme.BackColor;
    colors.transparent = true;
    return colors;
}

Wnd* ComboBox::DroppedList() const
{
    return m_list.get();
}

void ComboBox::ShowDropDown(bool show)
{
    if (!show) {
        if (m_list) {
            // Reset first: destroying the list gives up the capture, which asks to close again.
            std::unique_ptr<DropList> list = std::move(m_list);
            if (Wnd::GetCapture() == list.get())
                Wnd::ReleaseCapture();
        }
        Invalidate();
        return;
    }
    if (m_list || !HasWindow() || !IsWindowEnabled())
        return;
    const Rect client = GetClientRect();
    const int h = std::max(1, GetItemHeight(0));
    const int rows = std::clamp(GetCount(), 1, kMaxVisibleItems);
    const int width = std::max(client.Width(), m_droppedWidth);
    const Point below = ClientToScreen({0, client.bottom});
    const Rect wanted{below.x, below.y, below.x + width, below.y + rows * h + 2};
    auto list = std::make_unique<DropList>(*this);
    if (m_selection >= kMaxVisibleItems)
        list->m_first = std::min(m_selection, GetCount() - rows);
    if (!list->CreatePopup(this, wanted, kWndVisible | kWndToolTip))
        return;
    OnCtlColorListBox(*list);
    m_list = std::move(list);
    m_list->SetCapture();
}

void ComboBox::Pick(int index)
{
    ShowDropDown(false);
    SetCurSel(index);
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), CBN_SELCHANGE), 0);
}

unsigned ComboBox::OnGetDlgCode() { return DLGC_WANTARROWS; }
