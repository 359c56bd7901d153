/*
 * Runs a toggle button that opens a four-entry menu and passes the choice on to the main frame. A
 * click on the toggle reaches OnCommand, which opens the menu at the toggle's lower left corner.
 * The chosen entry's id goes through OnCommand a second time and is posted to the frame as one of
 * its own commands, so no outline is touched here.
 */
#include "ui/ShapeOptionsButton.h"

#include "core/StringTable.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "platform/window/Clipboard.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"

bool ShapeOptionsButton::Create(Wnd* parent, const Rect& rect, int id)
{
    if (!CreateChild(parent, rect, id, kWndVisible))
        TheUiHost().FatalError(L"Error creating ShapeOptionsButton window");
    if (!m_toggle.Create(this, GetClientRect(), kToggleId, StringTable::Text(8325)))
        return false;
    m_toggle.SetFont(UiFont());
    m_toggle.SetCommand(8325);
    return true;
}

void ShapeOptionsButton::ShowMenu(Point screen)
{
    if (!m_toggle.IsWindowVisible())
        return;
    OptionsMenu menu;
    menu.Add(100, StringTable::Text(6319));
    menu.Add(101, StringTable::Text(6367));
    menu.Separator();
    menu.Add(102, StringTable::Text(8311));
    menu.Add(103, StringTable::Text(8312));
    // Save and Copy take the one selected outline; Load gives the selection or the current
    // tool an outline.
    const Scene* scene = TheDesignHost().OpenDesign();
    const bool canSave = scene && scene->CanTakeShape();
    menu.Find(101)->enabled = canSave;
    menu.Find(102)->enabled = canSave;
    menu.Find(100)->enabled = scene && scene->CanApplyShape();
    menu.Find(103)->enabled = ClipboardHasFormat(Scene::ClipboardFormat(Scene::ClipShape));
    // A zero result runs nothing, which is why no entry may have the id 0.
    if (const uint32_t chosen = TrackMenu(std::move(menu), screen, false))
        OnCommand(int(chosen), 0);
}

bool ShapeOptionsButton::OnCommand(int id, int code)
{
    (void)code;
    // The main frame's Load, Save, Copy and Paste Shape.
    static constexpr int kFrameCommands[] = {1040, 1041, 1087, 1088};
    if (id == kToggleId) {
        const Rect r = m_toggle.GetClientRect();
        ShowMenu(m_toggle.ClientToScreen({r.left, r.bottom}));
        return true;
    }
    // The menu ids index kFrameCommands in order: 102 gives index 2 and posts 1087. A new entry
    // needs a matching table slot, and kToggleId must stay outside this range.
    if (id >= 100 && id <= 103) {
        if (Wnd* frame = TheUiHost().MainFrame())
            frame->PostMessage(WM_COMMAND, MakeWParam(unsigned(kFrameCommands[id - 100]), 0), 0);
        return true;
    }
    return false;
}
