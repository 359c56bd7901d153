/*
 * Lays out three buttons, passes their clicks to the UI host and paints the paused text. The pause
 * count lives in the host; m_paused and the pause icon are copies that UpdateDialogState
 * refreshes. Each toolbar enters a static list when built and leaves it when destroyed, so
 * PauseOrResume can change the count and then bring them all up to date through UpdateAll.
 */
#include "ui/PerspToolbar.h"

#include "core/StringTable.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<PerspToolbar*>& PerspToolbars()
{
    static std::vector<PerspToolbar*> toolbars;
    return toolbars;
}

constexpr int kPerspEnvironmentCommand = 1013;
constexpr int kPerspGraphicsCommand = 10371;
constexpr int kPerspPauseCommand = 10435;

} // namespace

PerspToolbar::PerspToolbar(Wnd* parent)
{
    if (!CreateChild(parent, {0, 0, 1, 1}, kId, kWndVisible))
        TheUiHost().FatalError(L"Error creating PerspToolbar");
    struct Spec
    {
        Button* button;
        int id, command, icon;
    };
    for (const Spec& s : {Spec{&m_environment, kEnvironmentId, kPerspEnvironmentCommand, 79},
                          Spec{&m_graphics, kGraphicsId, kPerspGraphicsCommand, 57},
                          Spec{&m_pause, kPauseId, kPerspPauseCommand, kRunningIcon}}) {
        s.button->Create(this, {0, 0, 1, 1}, s.id, L"Button");
        s.button->SetFont(UiFont());
        s.button->icon = s.icon;
        s.button->SetCommand(s.command);
    }
    m_pausedFont = DrawFont::FromPoints(L"Arial", 120, int(std::lround(96 * UiScale())));
    m_pausedText = L"   " + StringTable::Text(10473);
    // A bitmap of one pixel is enough to get a context for measuring the text before anything is
    // painted.
    DrawBitmap probe(1, 1);
    DrawContext dc(probe);
    dc.SetFont(m_pausedFont);
    m_pausedSize = dc.TextExtent(m_pausedText);
    PerspToolbars().push_back(this);
    // A pause may already be in force when the toolbar is made.
    UpdateDialogState();
}

PerspToolbar::~PerspToolbar()
{
    // Leaves the list before the window goes, so UpdateAll cannot reach a toolbar that is being
    // destroyed.
    std::erase(PerspToolbars(), this);
    DestroyWindow();
}

void PerspToolbar::UpdateAll()
{
    for (PerspToolbar* toolbar : PerspToolbars())
        toolbar->UpdateDialogState();
}

void PerspToolbar::OnSize(int, int)
{
    // With a base unit of 8 the width is 36 and the step 36 + 6 = 42, so the buttons start at 0,
    // 42 and 84.
    const int width = BaseUnitX() * 18 / 4;
    const int step = width + BaseUnitX() * 3 / 4;
    const int y = BaseUnitY() * 3 / 8;
    m_environment.MoveWindow({0, y, width, y + RowHeight()}, false);
    m_graphics.MoveWindow({step, y, step + width, y + RowHeight()}, false);
    m_pause.MoveWindow({2 * step, y, 2 * step + width, y + RowHeight()}, false);
}

void PerspToolbar::UpdateDialogState()
{
    const bool paused = TheUiHost().PauseCount() > 0;
    // Text and icon are compared separately, so a call that changes nothing repaints nothing.
    if (paused != m_paused) {
        m_paused = paused;
        Invalidate();
    }
    const int icon = paused ? kPausedIcon : kRunningIcon;
    if (m_pause.icon != icon) {
        m_pause.icon = icon;
        m_pause.Invalidate();
    }
}

void PerspToolbar::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    if (!m_paused)
        return;
    dc.SetFont(m_pausedFont);
    dc.SetTextColor(UiColors().AnimPausedTextColor);
    dc.TextOut(client.right - m_pausedSize.x, (client.top + client.bottom) / 2 - m_pausedSize.y / 2, m_pausedText);
}

void PerspToolbar::OnGraphicsSettings()
{
    TheUiHost().RunSettingsDialog(kPerspGraphicsCommand, this);
}

void PerspToolbar::OnPauseResume() { PauseOrResume(); }

void PerspToolbar::PauseOrResume()
{
    // A reference: the changes below are made to the host's own count.
    int& count = TheUiHost().PauseCount();
    if (count <= 0) {
        // Sounds are muted only on the step from 0 to 1. A count of -1 goes to 0 and mutes
        // nothing.
        const bool wasZero = count == 0;
        ++count;
        if (wasZero && TheUiHost().WalkthroughRunning())
            TheUiHost().MuteDesignSounds(true);
    } else {
        // From 2 the count goes to 1, which is still paused, so the sounds stay muted until the
        // step to 0.
        count = std::max(count - 1, 0);
        if (count == 0 && TheUiHost().WalkthroughRunning())
            TheUiHost().MuteDesignSounds(false);
    }
    UpdateAll();
    TheUiHost().UpdateMainFrame();
}

bool PerspToolbar::OnCommand(int id, int code)
{
    (void)code;
    switch (id) {
    case kEnvironmentId:
        TheUiHost().RunSettingsDialog(kPerspEnvironmentCommand, this);
        return true;
    case kGraphicsId:
        OnGraphicsSettings();
        return true;
    case kPauseId:
        OnPauseResume();
        return true;
    default:
        return false;
    }
}
