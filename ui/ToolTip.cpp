#include "ui/ToolTip.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "platform/draw/RichText.h"
#include "ui/TooltipTable.h"
#include "ui/UiMetrics.h"

#include <algorithm>

namespace {
constexpr int kShowTimer = 1;
constexpr int kWatchTimer = 260;

DrawFont TitleFont()
{
    DrawFont font = UiFont();
    font.bold = true;
    return font;
}

int Pad() { return ScalePx(6); }

// A tool's window holds the screen point; hidden anchors inside a shown window count (the
// toolbar's are never shown: they only mark where a button's tip belongs).
bool ToolHolds(const ToolTip::Tool& tool, Point screen)
{
    Wnd* w = tool.window;
    if (!w || !(w->IsWindowVisible() || (w->GetParent() && w->GetParent()->IsWindowVisible())))
        return false;
    return w->GetClientRect().Contains(w->ScreenToClient(screen));
}

// A tip's text without its markup (the footer link, the body as the window's name).
std::wstring ToolTipPlainText(const std::wstring& footer)
{
    std::wstring text;
    bool inTag = false;
    for (wchar_t c : footer) {
        if (c == L'<')
            inTag = true;
        else if (c == L'>')
            inTag = false;
        else if (!inTag)
            text += c;
    }
    return text;
}
} // namespace

ToolTip::ToolTip(Wnd* owner) : m_owner(owner)
{
    // The watch timer runs only while a tip is shown: an idle program wakes for nothing.
    if (!CreatePopup(owner, {0, 0, 0, 0}, kWndToolTip))
        Log("Error creating tooltip.");
}

ToolTip::~ToolTip() = default;

int ToolTip::TipWidth()
{
    return ScalePx(212);
}

void ToolTip::AddToolByCommand(int commandId, Wnd* window, bool passThrough)
{
    const TooltipEntry* entry = FindTooltip(commandId);
    if (!entry || entry->body.empty()) {
        Log("ToolTip text is missing for %d", commandId);
        return;
    }
    AddTool(entry->helpTopic, entry->title, entry->body, window, passThrough);
}

void ToolTip::AddTool(int helpTopic, const std::wstring& title, const std::wstring& body, Wnd* window,
                      bool passThrough)
{
    Tool tool;
    tool.window = window ? window : m_owner;
    tool.helpTopic = helpTopic;
    tool.title = title;
    tool.body = body;
    if (helpTopic != 0) {
        tool.footer = LoadStr(TooltipFooterText());
        if (tool.footer.empty())
            tool.footer = L"<a msg=\"HELP\">Click for more help.</a>";
    }
    tool.textColor = helpTopic != 0 ? Rgb(74, 74, 74) : Rgb(0, 0, 0);
    tool.passThrough = passThrough;
    m_shown = nullptr; // the list may move
    m_tools.push_back(std::move(tool));
}

void ToolTip::RemoveTool(Wnd* window)
{
    if (m_pending == window)
        m_pending = nullptr;
    Hide();
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(), [&](const Tool& t) { return t.window == window; }),
                  m_tools.end());
}

const ToolTip::Tool* ToolTip::FindTool(Wnd* window) const
{
    for (const Tool& tool : m_tools)
        if (tool.window == window)
            return &tool;
    return nullptr;
}

bool ToolTip::RelayEvent(const WndMessage& message)
{
    if (message.kind == WndMessage::Kind::LButtonDown || message.kind == WndMessage::Kind::RButtonDown) {
        m_pending = nullptr;
        KillTimer(kShowTimer);
        Hide();
        return false;
    }
    if (message.kind != WndMessage::Kind::MouseMove)
        return false;
    // The tool under the pointer: a registered window holding the point (anchors lie inside the
    // window that relays).
    const Point screen = message.target ? message.target->ClientToScreen(message.point) : Point{};
    Wnd* over = nullptr;
    for (const Tool& tool : m_tools)
        if (ToolHolds(tool, screen))
            over = tool.window;
    if (!over) {
        m_pending = nullptr;
        KillTimer(kShowTimer);
        Hide();
    } else if (!m_shown || m_shown->window != over) {
        if (m_pending != over) {
            m_pending = over;
            Hide();
            SetTimer(kShowTimer, kShowDelayMs);
        }
    }
    return false;
}

int ToolTip::Layout(const Tool& tool, Rect* footerRect) const
{
    const int pad = Pad();
    const int inner = TipWidth() - 2 * pad;
    int y = pad;
    y += MeasureFont(TitleFont()).height + ScalePx(4);
    y += MeasureRichText(tool.body, inner, UiFont());
    if (!tool.footer.empty()) {
        y += ScalePx(6);
        y += 1 + ScalePx(6); // the line before the footer
        const int h = std::max(MeasureFont(UiFont()).height, ScalePx(16));
        if (footerRect)
            *footerRect = {pad, y, pad + inner, y + h};
        y += h;
    }
    return y + pad;
}

void ToolTip::Show(Wnd* window, Point screen)
{
    const Tool* tool = FindTool(window);
    if (!tool || !HasWindow())
        return;
    m_shown = tool;
    const int height = Layout(*tool, &m_footerRect);
    // The shown text is the window's name as well, on one line: screen readers and outside
    // checks read it.
    std::wstring name = tool->title + L": " + ToolTipPlainText(tool->body);
    std::replace(name.begin(), name.end(), L'\n', L' ');
    SetWindowText(name);
    MoveWindow({screen.x + ScalePx(12), screen.y + ScalePx(18), screen.x + ScalePx(12) + TipWidth(),
                screen.y + ScalePx(18) + height});
    ShowWindow(true);
    Invalidate();
    SetTimer(kWatchTimer, 100);
}

void ToolTip::Hide()
{
    m_shown = nullptr;
    if (HasWindow())
        KillTimer(kWatchTimer);
    if (IsWindowVisible())
        ShowWindow(false);
}

void ToolTip::OnTimer(int id)
{
    if (id == kShowTimer) {
        KillTimer(kShowTimer);
        // The pointer may have left for a window that relays nothing to this tip while the
        // delay ran: a tip shown there would stand over a view the tool no longer is under.
        const Point cursor = GetCursorPos();
        if (const Tool* tool = m_pending ? FindTool(m_pending) : nullptr; tool && ToolHolds(*tool, cursor))
            Show(m_pending, cursor);
        m_pending = nullptr;
        return;
    }
    if (id == kWatchTimer && m_shown) {
        // Gone when the pointer left the tool, unless it rests on the tip itself.
        const Point cursor = GetCursorPos();
        const bool overTool = ToolHolds(*m_shown, cursor);
        const bool overTip = GetClientRect().Contains(ScreenToClient(cursor));
        if (!overTool && !overTip)
            Hide();
    }
}

void ToolTip::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags;
    if (m_shown && !m_shown->footer.empty() && m_footerRect.Contains(point)) {
        const int topic = m_shown->helpTopic;
        Hide();
        if (m_owner)
            m_owner->PostMessage(kHelpLinkMessage, 0, topic);
    }
}

void ToolTip::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    // Gradient: white at the top, through (242,242,246) to (212,212,224) at the bottom.
    const int h = std::max(1, client.Height());
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) / h;
        int r, g, b;
        if (t < 0.5f) {
            const float u = t * 2;
            r = static_cast<int>(255 + (242 - 255) * u);
            g = static_cast<int>(255 + (242 - 255) * u);
            b = static_cast<int>(255 + (246 - 255) * u);
        } else {
            const float u = (t - 0.5f) * 2;
            r = static_cast<int>(242 + (212 - 242) * u);
            g = static_cast<int>(242 + (212 - 242) * u);
            b = static_cast<int>(246 + (224 - 246) * u);
        }
        dc.FillRect({0, y, client.right, y + 1}, Rgb(r, g, b));
    }
    dc.FrameRect(client, Rgb(118, 118, 118));
    if (!m_shown)
        return;
    const Tool& tool = *m_shown;
    const int pad = Pad();
    const int inner = TipWidth() - 2 * pad;
    int y = pad;
    dc.SetFont(TitleFont());
    dc.SetTextColor(tool.textColor);
    dc.TextOut(pad, y, tool.title);
    y += MeasureFont(TitleFont()).height + ScalePx(4);
    const int bodyHeight = MeasureRichText(tool.body, inner, UiFont());
    DrawRichText(dc, tool.body, {pad, y, pad + inner, y + bodyHeight}, UiFont(), tool.textColor);
    if (tool.footer.empty())
        return;
    y += bodyHeight + ScalePx(6);
    dc.FillRect({pad, y, pad + inner, y + 1}, Rgb(160, 160, 170));
    // The footer: a help mark (a blue disc with "?") and the link.
    const Rect icon{m_footerRect.left, m_footerRect.top, m_footerRect.left + ScalePx(16), m_footerRect.top + ScalePx(16)};
    dc.FillEllipse(icon, Rgb(40, 110, 200), true);
    DrawFont mark = UiFont();
    mark.bold = true;
    dc.SetFont(mark);
    dc.SetTextColor(Rgb(255, 255, 255));
    Rect q = icon;
    dc.DrawText(L"?", q, kTextCenter | kTextVCenter | kTextSingleLine);
    DrawFont link = UiFont();
    link.underline = true;
    dc.SetFont(link);
    dc.SetTextColor(Rgb(0, 80, 200));
    Rect text{icon.right + ScalePx(4), m_footerRect.top, m_footerRect.right, m_footerRect.bottom};
    dc.DrawText(ToolTipPlainText(tool.footer), text, kTextVCenter | kTextSingleLine);
}

int AttachCommandTip(std::unique_ptr<ToolTip>& tip, Wnd* window, int commandId)
{
    const TooltipEntry* entry = FindTooltip(commandId);
    if (entry && !entry->body.empty()) {
        if (!tip)
            tip = std::make_unique<ToolTip>(window);
        tip->AddTool(entry->helpTopic, entry->title, entry->body, window, false);
    }
    return entry ? entry->helpTopic : 0;
}

bool SmallToolTip::Create(Wnd* parent)
{
    if (!CreatePopup(parent, {0, 0, 0, 0}, kWndToolTip))
        return false;
    SetFont(UiFont());
    SetBackgroundColor(Rgb(255, 255, 255));
    return true;
}

void SmallToolTip::Show(const std::wstring& text, Point screen)
{
    SetWindowText(text);
    const int w = MeasureTextWidth(UiFont(), text) + ScalePx(8);
    const int h = MeasureFont(UiFont()).height + ScalePx(4);
    MoveWindow({screen.x, screen.y + ScalePx(20), screen.x + w, screen.y + ScalePx(20) + h});
    ShowWindow(true);
}

void SmallToolTip::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FrameRect(client, Rgb(0, 0, 0));
    dc.SetFont(UiFont());
    dc.SetTextColor(Rgb(0, 0, 0));
    Rect text = client.Deflated(ScalePx(4), 0);
    dc.DrawText(GetWindowText(), text, kTextVCenter | kTextSingleLine);
}
