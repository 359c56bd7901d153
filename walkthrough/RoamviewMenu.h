#pragma once

// The walkthrough's key menu (F1): the keys of the walk and six actions, picked with the mouse
// or a key. Painted entirely by the menu itself; the caller runs the chosen action after it
// closed.
#include "ui/BaseDialog.h"
#include "ui/Static.h"

#include <array>
#include <string>

class RoamviewMenu : public BaseDialog
{
public:
    static constexpr int kEntries = 6;
    static constexpr int kLabels = 11;
    static constexpr int kTimer = 1;
    static constexpr int kTimerMs = 10;

    explicit RoamviewMenu(Wnd* parent = nullptr);

    // The entry (1 to 6) whose text or key cap lies under the client point; 0 for none.
    int HitTest(Point point) const;
    // The rectangle of an entry's text (1 to 6); the key cap lies 6 base units to its left.
    Rect EntryRect(int entry) const { return m_textRects[size_t(entry - 1)]; }
    // Whether the fish-food line is shown.
    bool ShowsFishFood() const { return m_fishFood; }

    // The menu's handlers, public for the program's checks.
    bool PreTranslateMessage(WndMessage& message) override;
    void OnTimer(int id) override;
    void OnLButtonDown(unsigned flags, Point point) override;

    int chosen = 0;
    bool closeRequested = false;
    int hovered = 0;
    int timerId = 0;

protected:
    bool OnInitDialog() override;
    void OnPaint(DrawContext& dc) override;
    void OnDestroy() override;

private:
    std::array<Static, 2 * kLabels> m_labels;
    std::array<Rect, kLabels> m_keyRects{};
    std::array<Rect, kLabels> m_textRects{};
    std::array<std::wstring, kLabels> m_keyCaps;
    bool m_fishFood = true;
};
