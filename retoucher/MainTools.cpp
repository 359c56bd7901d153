/*
 * Builds the main tool bar from one static table and relays its commands. The table becomes
 * toolbar entries, the constructor makes the child window first and the toolbar inside it, and
 * sizing the window sizes the toolbar to match. A command that comes back from the bar is queued
 * for the frame, which does the work.
 */
#include "retoucher/MainTools.h"

#include "retoucher/FatalError.h"
#include "retoucher/TextUtils.h"

#include "platform/window/WindowMessages.h"
#include "ui/Toolbar.h"
#include "ui/UiTheme.h"

#include <array>

namespace retoucher {

namespace {

// The order here is the order on the bar. The array's size must follow the rows: with a row fewer,
// the last element would be zeroed and read as one more separator.
constexpr std::array<MainTools::Button, 25> kButtons = {{
    {57601, 0, 1311}, // Open
    {57603, 1, 1312}, // Save File
    {57635, 2, 1328}, // Cut
    {57634, 3, 1328}, // Copy
    {57637, 4, 1328}, // Paste
    {57643, 5, 1330}, // Undo
    {57644, 6, 1330}, // Redo
    {0, 0, 0},
    {1021, 7, 1336},  // Draw
    {1025, 8, 1337},  // Fill
    {1023, 9, 1338},  // Eraser
    {1019, 10, 1339}, // Clone
    {0, 0, 0},
    {1047, 11, 1331}, // Flip Horizontal
    {1048, 12, 1332}, // Flip Vertical
    {1002, 13, 1333}, // Rotate +90°
    {1003, 14, 1334}, // Rotate -90°
    {1000, 15, 1340}, // Crop to Selection
    {0, 0, 0},
    {1030, 16, 1341}, // Blur
    {1029, 17, 1342}, // Sharpen
    {1017, 18, 1343}, // Color and Brightness
    {1031, 19, 1344}, // Replace Color
    {0, 0, 0},
    {1027, 34, 0},    // Show Options
}};

} // namespace

std::span<const MainTools::Button> MainTools::Buttons()
{
    return kButtons;
}

std::wstring MainTools::ButtonText(const Button& button)
{
    return button.command ? GetCommandText(0, button.command) : std::wstring();
}

std::vector<ToolbarEntry> MainTools::Entries()
{
    std::vector<ToolbarEntry> entries;
    for (const Button& button : kButtons)
        entries.push_back(ToolbarEntry{int(button.command), button.command ? button.image : -1, false});
    return entries;
}

MainTools::MainTools(Wnd* frame, const DrawBitmap& buttons, const DrawBitmap& icons, const DrawBitmap& dimmedIcons,
                     bool labels)
    : m_frame(frame)
{
    SetBackgroundColor(UiColors().BackColor);
    if (!frame || !CreateChild(frame, Rect{0, 0, 1, 1}, 0, kWndNoClickFocus))
        FatalError(L"Error creating maintools");
    m_toolbar = std::make_unique<Toolbar>(this, 0, Entries(), buttons, nullptr, icons, nullptr, dimmedIcons, false,
                                          labels);
    m_toolbar->ShowWindow(true);
}

MainTools::~MainTools()
{
    // The toolbar is a child of this window, so it goes while its parent still exists; left to the
    // member's own destruction, it would outlive the window.
    m_toolbar.reset();
    DestroyWindow();
}

int MainTools::GetThickness() const
{
    return m_toolbar ? m_toolbar->GetThickness() : 0;
}

void MainTools::ClearStates()
{
    if (m_toolbar)
        m_toolbar->ClearStates();
}

void MainTools::SetButtonState(int command, int state)
{
    if (m_toolbar)
        m_toolbar->SetButtonState(command, state);
}

void MainTools::OnSize(int cx, int cy)
{
    if (m_toolbar)
        m_toolbar->MoveWindow(Rect{0, 0, cx, cy});
    Invalidate();
}

bool MainTools::OnCommand(int id, int code)
{
    // Posted, not sent, so the frame's handler runs after this call has returned to the toolbar.
    // Only the id is passed on.
    if (m_frame)
        m_frame->PostMessage(WM_COMMAND, uintptr_t(id), 0);
    (void)code;
    return true;
}

} // namespace retoucher
