#include "ui/Toolbar.h"

#include "core/Caption.h"
#include "platform/window/WindowMessages.h"
#include "ui/ThemedDraw.h"
#include "ui/ToolTip.h"
#include "ui/TooltipTable.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <sstream>

namespace {
constexpr int kHoverTimer = 1;
constexpr int kDisabledLook = 3;

int Gap() { return ScalePx(2); }
} // namespace

Toolbar::Toolbar(Wnd* parent, int id, const std::vector<ToolbarEntry>& entries, const DrawBitmap& frame,
                 const DrawBitmap* frameMask, const DrawBitmap& icons, const DrawBitmap* iconMask, const DrawBitmap& disabledIcons,
                 bool vertical, bool captions, const DrawBitmap* logo, const DrawBitmap* logoMask, std::wstring linkText)
    : m_vertical(vertical), m_captions(captions), m_linkText(std::move(linkText)), m_frame(&frame),
      m_frameMask(frameMask), m_icons(&icons), m_iconMask(iconMask), m_disabledIcons(&disabledIcons)
{
    if (!CreateChild(parent, {0, 0, 1, 1}, id, kWndNoClickFocus))
        TheUiHost().FatalError(L"Error creating toolbar");
    SetBackgroundColor(UiColors().BackColor);
    // The hover timer runs from a move over a button until the pointer has left them all.
    m_tooltip = std::make_unique<ToolTip>(this);
    const int g = Gap();
    int x = vertical ? g : 2 * g;
    int y = vertical ? 2 * g : g;
    if (captions) {
        m_captionFont = UiFont();
        m_captionFont.pixelHeight = ScalePx(12);
    }
    for (const ToolbarEntry& entry : entries) {
        AddButton(entry, x, y);
        ToolbarButton& button = *m_buttons.back();
        if (!button.IsSeparator() && button.anchor)
            m_tooltip->AddToolByCommand(button.command, button.anchor.get(), vertical);
        if (!entry.samePlace) {
            if (vertical)
                y = button.rect.bottom + g;
            else
                x = button.rect.right + g;
        }
    }
    m_extent = x;
    if (logo && logoMask && !logo->IsNull()) {
        // The logo at its own size, right-aligned and centred in a picture of its scaled size.
        const int w = ScalePx(logo->Width());
        const int h = ScalePx(logo->Height());
        m_logo = DrawBitmap(w, h);
        m_logo.Fill(UiColors().BackColor);
        DrawContext dc(m_logo);
        DrawMaskedBitmap(dc, std::max(0, w - logo->Width()), std::max(0, (h - logo->Height()) / 2), *logo,
                         {0, 0, logo->Width(), logo->Height()}, logoMask);
    }
    // Only construction reads the strips.
    m_frame = m_frameMask = m_icons = m_iconMask = m_disabledIcons = nullptr;
}

namespace {

// A caption's lines as built from the menu text: split at its line feeds only.
std::vector<std::wstring> CaptionLines(const std::wstring& caption)
{
    std::vector<std::wstring> lines;
    SplitString(caption.c_str(), lines, L'\n');
    return lines;
}

} // namespace

Toolbar::~Toolbar()
{
    m_tooltip.reset();
    DestroyWindow();
}

std::wstring Toolbar::CaptionOf(int command)
{
    return CaptionFromMenuText(GetCommandText(0, static_cast<uint32_t>(command)));
}

std::wstring Toolbar::CaptionFromMenuText(const std::wstring& menuText)
{
    std::wistringstream words(menuText);
    std::vector<std::wstring> list;
    for (std::wstring word; words >> word;)
        list.push_back(word);
    if (list.empty())
        return {};
    if (list.size() == 1)
        return list[0];
    if (list.size() == 2)
        return list[0] + L"\n" + list[1];
    return list[0] + L" " + list[1] + L"\n" + list[2];
}

void Toolbar::AddButton(const ToolbarEntry& entry, int x, int y)
{
    auto button = std::make_unique<ToolbarButton>();
    const int h = ScalePx(m_frame->Height() / 4);
    if (entry.icon < 0) {
        button->command = m_vertical ? -2 : -1;
        button->rect = m_vertical ? Rect{x + 2, y, x + h - 2, y + 2} : Rect{x, y + 2, x + 2, y + h - 2};
        m_buttons.push_back(std::move(button));
        return;
    }
    button->command = entry.command;
    int w = ScalePx(40);
    std::wstring caption;
    if (m_captions) {
        caption = CaptionOf(entry.command);
        if (!caption.empty()) {
            const int p = ScalePx(4);
            DrawBitmap scratch(1, 1);
            DrawContext dc(scratch);
            dc.SetFont(m_captionFont);
            // The caption's own two lines, never wrapped further: a line wider than the
            // narrowest button widens the button ("Print Plan" over "View").
            int widest = 0;
            for (const std::wstring& line : CaptionLines(caption))
                widest = std::max(widest, dc.TextExtent(line).x);
            w = std::max(ScalePx(44), widest + 2 * p);
        }
    }
    button->rect = {x, y, x + w, y + h};
    RenderFaces(*button, entry.icon, caption);
    if (const TooltipEntry* tip = FindTooltip(entry.command)) {
        button->helpTopic = tip->helpTopic;
        if (!tip->body.empty()) {
            // A hidden child over the button: the tooltip's tool; it takes no mouse input itself.
            button->anchor = std::make_unique<Wnd>();
            button->anchor->CreateChild(this, button->rect, button->helpTopic, 0);
        }
    }
    m_buttons.push_back(std::move(button));
}

void Toolbar::RenderFaces(ToolbarButton& button, int icon, const std::wstring& caption)
{
    const int w = button.rect.Width();
    const int h = button.rect.Height();
    const int s = m_icons->Height();
    const int rowHeight = m_frame->Height() / 4;
    const int fw = ScalePx(m_frame->Width());
    const int i = fw / 2;
    for (int look = 0; look < 4; ++look) {
        DrawBitmap face(w, h);
        face.Fill(UiColors().BackColor);
        DrawContext dc(face);
        // The frame row stretched to fw x h, then sliced in three across the face.
        const DrawBitmap row = m_frame->Copy({0, look * rowHeight, m_frame->Width(), (look + 1) * rowHeight}).Scaled(fw, h);
        DrawBitmap rowMask;
        if (m_frameMask)
            rowMask = m_frameMask->Copy({0, look * rowHeight, m_frameMask->Width(), (look + 1) * rowHeight}).Scaled(fw, h);
        const DrawBitmap* mask = m_frameMask ? &rowMask : nullptr;
        if (!row.IsNull() && w >= 2 * i) {
            DrawMaskedBitmap(dc, 0, 0, row, {0, 0, i, h}, mask);
            for (int x = i; x < w - i; ++x)
                DrawMaskedBitmap(dc, x, 0, row, {i, 0, i + 1, h}, mask);
            DrawMaskedBitmap(dc, w - i, 0, row, {i + 1, 0, 2 * i + 1, h}, mask);
        }
        const DrawBitmap& strip = look == kDisabledLook ? *m_disabledIcons : *m_icons;
        const int ix = w / 2 - s / 2;
        const int iy = caption.empty() ? h / 2 - s / 2 : 6;
        DrawMaskedBitmap(dc, ix, iy, strip, {icon * s, 0, (icon + 1) * s, s}, m_iconMask);
        if (!caption.empty()) {
            dc.SetFont(m_captionFont);
            dc.SetTextColor(look == kDisabledLook ? UiColors().DlgDisabledTextColor : UiColors().ToolbarTextColor);
            int top = s + ScalePx(8);
            for (const std::wstring& line : CaptionLines(caption)) {
                Rect box{0, top, w, h};
                dc.DrawText(line, box, kTextCenter | kTextSingleLine);
                top += dc.TextExtent(line).y;
            }
        }
        button.faces[look] = std::move(face);
    }
}

int Toolbar::HitTest(Point point) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ToolbarButton& b = *m_buttons[i];
        if (b.visible && !b.IsSeparator() && b.rect.Contains(point))
            return b.state == -1 ? -1 : static_cast<int>(i);
    }
    return -1;
}

void Toolbar::SetButtonState(int command, int state)
{
    for (auto& b : m_buttons)
        if (b->command == command) {
            if (b->state != state) {
                b->state = state;
                Invalidate();
            }
            return;
        }
}

void Toolbar::ShowButton(int command, bool show)
{
    for (auto& b : m_buttons)
        if (b->command == command) {
            if (b->visible != show) {
                b->visible = show;
                // A hidden button's anchor shrinks to nothing, so its tip cannot show.
                if (b->anchor && m_tooltip)
                    b->anchor->MoveWindow(show ? b->rect : Rect{b->rect.left, b->rect.top, b->rect.left, b->rect.top});
                Invalidate();
            }
            return;
        }
}

void Toolbar::ResetButtonStates()
{
    bool changed = false;
    for (auto& b : m_buttons)
        if (b->state != 0) {
            b->state = 0;
            changed = true;
        }
    if (changed)
        Invalidate();
}

int Toolbar::GetThickness() const
{
    if (m_vertical)
        return (BaseUnitX() * 30) / 4;
    return (BaseUnitY() * 30) / 8 + (m_captions ? (BaseUnitY() * 19) / 8 : 0);
}

int Toolbar::LookOf(int index) const
{
    const ToolbarButton& b = *m_buttons[static_cast<size_t>(index)];
    if (b.state == -1)
        return 3;
    if (b.state == 1 || (index == m_pressed && m_pressedInside))
        return 2;
    return index == m_hover ? 1 : 0;
}

void Toolbar::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    const UiThemeColors& colors = UiColors();
    dc.FillRect(client, colors.BackColor);
    if (!m_vertical && !m_logo.IsNull() && client.Height() >= m_logo.Height()) {
        const int left = std::max(m_extent, client.right - m_logo.Width());
        dc.Blit(left, client.top, m_logo, {0, 0, m_logo.Width(), m_logo.Height()});
    }
    if (m_vertical)
        dc.FillRect({client.right - 1, client.top, client.right, client.bottom - BaseUnitsY(21, 8)}, colors.DivLineColor);
    else
        dc.FillRect({client.left, client.bottom - 1, client.right, client.bottom}, colors.DivLineColor);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ToolbarButton& b = *m_buttons[i];
        if (!b.visible)
            continue;
        if (b.IsSeparator()) {
            if (b.command == -1) {
                dc.FillRect({b.rect.left, b.rect.top, b.rect.left + 1, b.rect.bottom}, colors.ToolbarDivColor0);
                dc.FillRect({b.rect.left + 1, b.rect.top, b.rect.left + 2, b.rect.bottom}, colors.ToolbarDivColor1);
            } else {
                dc.FillRect({b.rect.left, b.rect.top, b.rect.right, b.rect.top + 1}, colors.ToolbarDivColor0);
                dc.FillRect({b.rect.left, b.rect.top + 1, b.rect.right, b.rect.top + 2}, colors.ToolbarDivColor1);
            }
            continue;
        }
        const DrawBitmap& face = b.faces[LookOf(static_cast<int>(i))];
        dc.Blit(b.rect.left, b.rect.top, face, {0, 0, face.Width(), face.Height()});
    }
}

int Toolbar::HoverAt(Point point) const
{
    if (!IsAppActive() || ModalDialogActive())
        return -1;
    return HitTest(point);
}

void Toolbar::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags;
    const int hit = HitTest(point);
    if (hit < 0)
        return;
    if (m_pressed < 0) {
        SetCapture();
        m_pressed = hit;
    }
    m_hover = -1;
    m_pressedInside = true;
    Invalidate();
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(m_buttons[static_cast<size_t>(m_pressed)]->command), 0),
                            reinterpret_cast<intptr_t>(Handle()));
}

void Toolbar::OnLButtonUp(unsigned flags, Point point)
{
    (void)flags, (void)point;
    if (m_pressed < 0)
        return;
    m_pressed = -1;
    m_pressedInside = false;
    m_hover = -1;
    ReleaseCapture();
    Invalidate();
}

void Toolbar::OnMouseMove(unsigned flags, Point point)
{
    (void)flags;
    if (!m_timer)
        m_timer = SetTimer(kHoverTimer, 100);
    if (m_pressed < 0) {
        const int hover = HoverAt(point);
        if (hover != m_hover) {
            m_hover = hover;
            Invalidate();
        }
        return;
    }
    const bool inside = HitTest(point) == m_pressed;
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        Invalidate();
    }
}

void Toolbar::OnCaptureChanged(Wnd* newCapture)
{
    // Taken away without a release (a modal dialog opened by the button): the press is over.
    if (m_pressed >= 0 && newCapture != this) {
        m_pressed = -1;
        m_hover = -1;
        m_pressedInside = false;
        Invalidate();
    }
}

void Toolbar::OnTimer(int id)
{
    if (id != kHoverTimer)
        return;
    if (TheUiHost().ShuttingDown() || TheUiHost().WalkthroughRunning() || GetCapture() || m_pressed >= 0 || !IsWindowVisible() ||
        !IsAppActive())
        return;
    const int hover = HoverAt(ScreenToClient(GetCursorPos()));
    if (hover != m_hover) {
        m_hover = hover;
        Invalidate();
    }
    if (hover < 0 && m_timer) {
        KillTimer(m_timer);
        m_timer = 0;
    }
}

void Toolbar::OnDestroy()
{
    if (m_timer)
        KillTimer(m_timer);
    m_timer = 0;
}

bool Toolbar::PreTranslateMessage(WndMessage& message)
{
    if (!m_tooltip || message.target != this)
        return false;
    return m_tooltip->RelayEvent(message);
}

intptr_t Toolbar::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == ToolTip::kHelpLinkMessage) {
        if (TheUiHost().DesignOpen())
            TheUiHost().ShowHelpTopic(static_cast<int>(lParam));
        return 1;
    }
    return Wnd::OnMessage(msg, wParam, lParam);
}
