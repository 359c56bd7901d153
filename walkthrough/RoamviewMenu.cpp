/*
 * Shows the walkthrough's keys in two columns and returns the picked action as a number in chosen.
 * OnInitDialog computes a key rectangle and a text rectangle per line, and OnPaint and HitTest
 * both work from them, so drawing and clicking agree. A click closes the menu directly, while a
 * key only sets closeRequested and leaves the closing to the timer, which also tracks the hovered
 * entry by polling the cursor.
 */
#include "walkthrough/RoamviewMenu.h"

#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <cmath>

namespace {
// One line of the menu: its key label and text label ids, its text and its key names.
struct RoamviewMenuLine
{
    int keyId, textId;
    const wchar_t* text;
    const wchar_t* keys[2];
};
// The six entries in their order, then the four walking keys and the fish-food line.
const RoamviewMenuLine kRoamviewMenuLines[RoamviewMenu::kLabels] = {
    {10568, 10569, L"Return to walkthrough", {L"F1", nullptr}},
    {10570, 10571, L"Environment settings", {L"F3", nullptr}},
    {10572, 10573, L"Save screen shot", {L"F5", nullptr}},
    {10574, 10575, L"Edit viewpoints", {L"F6", nullptr}},
    {10576, 10577, L"Graphics settings", {L"F7", nullptr}},
    {10578, 10579, L"Exit walkthrough", {L"Esc", nullptr}},
    {10546, 10547, L"Move left, right", {L"A", L"D"}},
    {3138, 10548, L"Change height", {L"+", L"\u2212"}},
    {8601, 10549, L"Run", {L"Shift", nullptr}},
    {10580, 10581, L"Move, turn", {nullptr, nullptr}},
    {10582, 10583, L"Throw fish food", {nullptr, nullptr}},
};

// A key cap is a piece of marked-up text for DrawTextWithIcons: the icon marker character, the key
// cap number in decimal, then the key's name.
std::wstring RoamviewMenuKeyCap(const wchar_t* key)
{
    return std::wstring(1, kIconMarker) + std::to_wstring(kKeyCapMarker) + key;
}
} // namespace

RoamviewMenu::RoamviewMenu(Wnd* /*parent*/) : BaseDialog(470, 230, L"Roamview Walkthrough") {}

bool RoamviewMenu::OnInitDialog()
{
    m_fishFood = DesignSettings().FishFood;
    for (int i = 0; i < kLabels; ++i) {
        const RoamviewMenuLine& line = kRoamviewMenuLines[i];
        const bool left = i < kEntries;
        // The first six lines fill the left column and the rest start again at row 0 on the right:
        // the seventh has i = 6, so row 0, x = 320 and y = 20.
        const int row = left ? i : i - kEntries;
        const int x = left ? 70 : 320;
        const int y = 20 + row * 32;
        m_keyRects[size_t(i)] = {x - 50, y, x - 50 + 40, y + 20};
        m_textRects[size_t(i)] = {x, y, x + (left ? 170 : 140), y + 20};
        // The labels carry the layout; the menu paints their texts itself.
        m_labels[size_t(2 * i)].Create(this, m_keyRects[size_t(i)], line.keyId, L"x");
        m_labels[size_t(2 * i + 1)].Create(this, m_textRects[size_t(i)], line.textId, line.text);
        m_labels[size_t(2 * i)].ShowWindow(false);
        m_labels[size_t(2 * i + 1)].ShowWindow(false);
        std::wstring caps;
        for (const wchar_t* key : line.keys)
            if (key)
                caps += (caps.empty() ? L"" : L" ") + RoamviewMenuKeyCap(key);
        m_keyCaps[size_t(i)] = caps;
    }
    timerId = SetTimer(kTimer, kTimerMs);
    return BaseDialog::OnInitDialog();
}

// Each row is enlarged by a margin that grows with the screen's dpi and is rounded up: 4 above and
// 1 below at 96 dpi, 6 and 2 at 144. Right and bottom edges are exclusive, and the lines of the
// right column give 0.
int RoamviewMenu::HitTest(Point point) const
{
    const int dpi = ScreenDpi() > 0 ? ScreenDpi() : 96;
    const int up = int(std::ceil(4.0 * dpi / 96)), down = int(std::ceil(double(dpi) / 96));
    for (int entry = 1; entry <= kEntries; ++entry) {
        Rect r = m_textRects[size_t(entry - 1)];
        // The key cap to the left belongs to the entry too.
        r.left -= 6 * BaseUnitX();
        r.top -= up;
        r.bottom += down;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return entry;
    }
    return 0;
}

bool RoamviewMenu::PreTranslateMessage(WndMessage& message)
{
    if (message.kind != WndMessage::Kind::KeyDown)
        return BaseDialog::PreTranslateMessage(message);
    // The numbers are HitTest's entry numbers, so F3 gives 2 just as a click on the second line
    // does; other keys pass to the base.
    switch (message.key) {
    case VK_ESCAPE:
    case VK_F1: chosen = 0; break;
    case VK_F1 + 2: chosen = 2; break;
    case VK_F1 + 4: chosen = 3; break;
    case VK_F1 + 6: chosen = 5; break;
    default: return BaseDialog::PreTranslateMessage(message);
    }
    // Closed at the next tick, after the key's own handling is over.
    closeRequested = true;
    return true;
}

void RoamviewMenu::OnTimer(int id)
{
    if (id != kTimer) {
        BaseDialog::OnTimer(id);
        return;
    }
    // Tested before IsAppActive, so a requested close goes through even when the program is no
    // longer active.
    if (closeRequested) {
        EndDialog(IDOK);
        return;
    }
    if (!IsAppActive())
        return;
    const int now = HitTest(ScreenToClient(GetCursorPos()));
    // A repaint is asked for only when the entry changes; the timer ticks every 10 ms and would
    // otherwise redraw the menu constantly.
    if (now != hovered) {
        hovered = now;
        Invalidate();
    }
}

void RoamviewMenu::OnLButtonDown(unsigned /*flags*/, Point point)
{
    hovered = HitTest(point);
    if (hovered) {
        chosen = hovered;
        EndDialog(IDOK);
    }
}

void RoamviewMenu::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colors = UiColors();
    dc.FillRect({0, 0, DialogWidth(), DialogHeight()}, colors.BackColor);
    dc.SetFont(UiFont());
    for (int i = 0; i < kLabels; ++i) {
        if (i == kLabels - 1 && !m_fishFood)
            continue;
        const Rect& key = m_keyRects[size_t(i)];
        const int centre = (key.top + key.bottom) / 2;
        if (!m_keyCaps[size_t(i)].empty()) {
            Point size{0, 0};
            // This call is for the size, which the next one needs to set the caps flush right and
            // centred on the row.
            DrawTextWithIcons(dc, m_keyCaps[size_t(i)], {0, 0}, 0, colors.DlgTextColor, &size);
            // Right-aligned to 6 base units right of the placeholder's left edge.
            const int right = key.left + 6 * BaseUnitX();
            DrawTextWithIcons(dc, m_keyCaps[size_t(i)], {right - size.x, centre - size.y / 2}, centre,
                              colors.DlgTextColor, nullptr);
        } else {
            // Only the last two lines have no key names and get an icon instead: 9 for the last, 8
            // for the one before.
            DrawUiIcon(dc, key, i == kLabels - 1 ? 9 : 8, false);
        }
        Rect text = m_textRects[size_t(i)];
        dc.SetTextColor(colors.DlgTextColor);
        dc.DrawText(kRoamviewMenuLines[i].text, text, 0);
        if (i < kEntries && hovered == i + 1) {
            Point size{0, 0};
            DrawTextWithIcons(dc, kRoamviewMenuLines[i].text, {0, 0}, 0, colors.DlgTextColor, &size);
            const Rect& r = m_textRects[size_t(i)];
            // The underline is as long as the measured text, not as the text's rectangle.
            dc.Line(r.left, r.bottom - 1, r.left + size.x, r.bottom - 1, colors.DlgTextColor);
        }
    }
}

void RoamviewMenu::OnDestroy()
{
    if (timerId)
        KillTimer(kTimer);
    timerId = 0;
    BaseDialog::OnDestroy();
}
