#include "ui/ButtonList.h"

#include "core/TextCompare.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/window/WindowMessages.h"
#include "ui/Toggle.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr Color kConnectorColor = Rgb(75, 76, 78);
constexpr int kScrollBarId = 1;
} // namespace

ButtonList::ButtonList(Wnd* parent)
    : margin(ScalePx(4)), gap(ScalePx(4)), pictureHeight(ScalePx(36)), indent(ScalePx(18)),
      lineStep(ScalePx(4) + RowHeight()), pageStep(ScalePx(80))
{
    if (!CreateChild(parent, {0, 0, 1, 1}, 0))
        TheUiHost().FatalError(L"Error creating ButtonList");
    vbar.Create(this, kScrollBarId);
    vbar.Show(false);
}

ButtonList::~ButtonList()
{
    buttons.clear();
    DestroyWindow();
}

int ButtonList::EntryHeight(size_t index) const
{
    return buttons[index]->image ? pictureHeight : RowHeight();
}

int ButtonList::Depth(size_t index) const
{
    int depth = 0;
    for (int p = parents[index]; p >= 0 && depth <= static_cast<int>(parents.size()); p = parents[size_t(p)])
        ++depth;
    return depth;
}

bool ButtonList::IsShown(size_t index) const
{
    if (!buttons[index]->IsWindowVisible())
        return false;
    for (int p = parents[index]; p >= 0; p = parents[size_t(p)]) {
        if (!buttons[size_t(p)]->IsWindowVisible())
            return false;
        if (!buttons[size_t(p)]->checked)
            break;
    }
    return true;
}

int ButtonList::ClientWidth() const
{
    return GetClientRect().Width() - (vbar.IsShown() ? ScrollBar::Thickness() : 0);
}

void ButtonList::AddButton(const std::wstring& key, int commandId, int parentIndex,
                           std::unique_ptr<DrawBitmap> picture, std::unique_ptr<DrawBitmap> pictureMask,
                           const std::wstring& caption)
{
    // A parent always comes before its children.
    if (parentIndex >= static_cast<int>(buttons.size()))
        parentIndex = -1;
    int y = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        y += EntryHeight(i) + gap;
    auto toggle = std::make_unique<Toggle>(false, true);
    const int height = picture ? pictureHeight : RowHeight();
    toggle->Create(this, {margin, y, std::max(margin, ClientWidth() - margin), y + height}, commandId,
                   caption.empty() ? key : caption, 0);
    toggle->SetFont(UiFont());
    toggle->image = std::move(picture);
    toggle->imageMask = std::move(pictureMask);
    buttons.push_back(std::move(toggle));
    keys.push_back(key);
    parents.push_back(parentIndex);
}

void ButtonList::Clear()
{
    buttons.clear();
    keys.clear();
    parents.clear();
}

void ButtonList::UncheckAll()
{
    for (auto& button : buttons)
        button->SetChecked(false);
}

Toggle* ButtonList::FindByKey(const std::wstring& key) const
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (EqualNoCase(keys[i], key))
            return buttons[i].get();
    return nullptr;
}

void ButtonList::Refresh()
{
    std::vector<std::pair<bool, bool>> before;
    for (auto& button : buttons)
        before.emplace_back(button->checked, button->IsWindowVisible());
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->checked)
            for (int p = parents[i]; p >= 0; p = parents[size_t(p)])
                buttons[size_t(p)]->SetChecked(true);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->ShowWindow(parents[i] < 0 || buttons[size_t(parents[i])]->checked);
    if (!interactive)
        return;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (before[i] != std::make_pair(buttons[i]->checked, buttons[i]->IsWindowVisible())) {
            UpdateScroll();
            return;
        }
}

void ButtonList::UpdateScroll()
{
    int total = 0, top = -1, bottom = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]->IsWindowVisible())
            continue;
        const int h = EntryHeight(i);
        if (buttons[i]->checked) {
            top = total;
            bottom = total + h;
        }
        total += h + gap;
    }
    const int page = GetClientRect().Height();
    if (total != m_total || page != m_page) {
        m_total = total;
        m_page = page;
        int position = vbar.GetScrollPos();
        if (top >= 0 && page > 1) {
            if (top < position)
                position = top;
            else if (bottom > position + page)
                position = bottom - page;
        }
        position = std::clamp(position, 0, std::max(0, total - page));
        const bool needed = total > page;
        if (needed != vbar.IsShown()) {
            vbar.Show(needed);
            OnSize(GetClientRect().Width(), page);
        }
        vbar.SetScrollInfo(0, total, page, position, true);
    }
    LayOut();
}

void ButtonList::LayOut()
{
    int y = -vbar.GetScrollPos();
    const int width = ClientWidth();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!IsShown(i))
            continue;
        const int x = margin + Depth(i) * indent;
        const int h = EntryHeight(i);
        buttons[i]->MoveWindow({x, y, std::max(x, width - margin), y + h}, false);
        y += h + gap;
    }
    Invalidate();
}

void ButtonList::ScrollTo(int position)
{
    const int before = vbar.GetScrollPos();
    vbar.SetScrollPos(position, true);
    if (vbar.GetScrollPos() != before) {
        LayOut();
        UpdateWindow();
    }
}

size_t ButtonList::SelectDescendant(size_t index, const std::vector<bool>& wasChecked)
{
    for (;;) {
        // The last checked child, or the first child when none was checked.
        int first = -1, next = -1;
        for (size_t i = index + 1; i < buttons.size(); ++i)
            if (parents[i] == static_cast<int>(index)) {
                if (first < 0)
                    first = static_cast<int>(i);
                if (wasChecked[i])
                    next = static_cast<int>(i);
            }
        if (next < 0)
            next = first;
        if (next < 0)
            return index;
        index = size_t(next);
        buttons[index]->SetChecked(true);
    }
}

void ButtonList::Select(int commandId)
{
    if (!interactive)
        return;
    auto it = std::find_if(buttons.begin(), buttons.end(),
                           [&](const std::unique_ptr<Toggle>& b) { return b->GetDlgCtrlID() == commandId; });
    if (it == buttons.end())
        return;
    // The descent follows the path that was checked before the click.
    std::vector<bool> wasChecked;
    for (auto& button : buttons)
        wasChecked.push_back(button->checked);
    UncheckAll();
    size_t current = size_t(it - buttons.begin());
    buttons[current]->SetChecked(true);
    const size_t leaf = SelectDescendant(current, wasChecked);
    const bool descended = leaf != current;
    current = leaf;
    if (descended)
        Refresh();
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(buttons[current]->GetDlgCtrlID()), 0), 0);
}

void ButtonList::OnSize(int cx, int cy)
{
    if (vbar.HasWindow()) {
        const int t = ScrollBar::Thickness();
        vbar.MoveWindow({cx - t, 0, cx, cy});
    }
    if (!buttons.empty() && cy != m_page)
        UpdateScroll();
}

void ButtonList::OnPaint(DrawContext& dc)
{
    dc.FillRect(GetClientRect(), UiColors().BackColor);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (parents[i] < 0 || !IsShown(i))
            continue;
        const Rect r = buttons[i]->GetWindowRect();
        const Rect up = buttons[size_t(parents[i])]->GetWindowRect();
        const int y = (r.top + r.bottom) / 2;
        const int x = r.left - indent / 2;
        dc.Line(r.left, y, x, y, kConnectorColor);
        dc.Line(x, y, x, up.bottom, kConnectorColor);
    }
}

bool ButtonList::OnMouseWheel(unsigned flags, int delta, Point point)
{
    (void)flags, (void)point;
    ScrollTo(vbar.GetScrollPos() + (delta < 0 ? lineStep : -lineStep));
    return true;
}

bool ButtonList::OnCommand(int commandId, int code)
{
    (void)code;
    if (commandId < kFirstCommand || commandId > kLastCommand)
        return false;
    Select(commandId);
    return true;
}

intptr_t ButtonList::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == ScrollBar::kVScrollMessage) {
        const unsigned code = wParam & 0xFFFF;
        const int thumb = static_cast<int>((wParam >> 16) & 0xFFFF);
        int position = vbar.GetScrollPos();
        switch (code) {
        case ScrollBar::kLineUp: position -= lineStep; break;
        case ScrollBar::kLineDown: position += lineStep; break;
        case ScrollBar::kPageUp: position -= pageStep; break;
        case ScrollBar::kPageDown: position += pageStep; break;
        case ScrollBar::kThumbTrack: position = thumb; break;
        default: return 0;
        }
        ScrollTo(position);
        return 0;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}
