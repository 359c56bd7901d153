// The tools' questions, answered by the main frame, the keyboard and the object table.
#include "app/App.h"
#include "app/AppWin.h"
#include "app/ProgramHost.h"
#include "objects/Control.h"
#include "objects/Object.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/Menu.h"
#include "tools/ToolViewpoint.h"
#include "ui/Helpbar.h"
#include "ui/UiHost.h"

void ProgramHost::ContextMenu(Point screen, bool editPoints)
{
    AppWin* frame = AppWin::Current();
    if (!frame)
        return;
    if (editPoints) {
        frame->ShowEditPointsMenu(screen);
        return;
    }
    // The edit menu's popup is also the main menu's Edit menu: the interface update keeps its
    // items' states.
    if (MenuHandle popup = GetSubMenu(frame->EditMenu(), 0))
        TrackPopupMenu(popup, screen, frame);
}

void ProgramHost::HelpText(const std::wstring& text)
{
    if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
        frame->GetHelpbar()->SetText(text.c_str());
}

void ProgramHost::ShowToolPrompt()
{
    if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
        frame->GetHelpbar()->ShowToolPrompt();
}

NavWheel* ProgramHost::GetNavWheel()
{
    AppWin* frame = AppWin::Current();
    return frame ? frame->GetNavWheel() : nullptr;
}

bool ProgramHost::EditRichText(std::wstring& text, bool allowEmpty)
{
    // The text tools ask through the same rich-text dialog as the panels' text rows.
    return TheUiHost().RunRTextDlg(AppWin::Current(), text, 1, allowEmpty ? 1 : 0);
}

bool ProgramHost::KeyHeld(unsigned modifier) { return (HeldModifierFlags() & modifier) != 0; }

Object* ProgramHost::CreateObject(int classId) { return dynamic_cast<Object*>(App::CreateControl(classId)); }

void ProgramHost::DeleteObject(Object* object) { App::QueueControlDeletion(object); }

// Camera paths and 3D view labels hold no viewpoints yet: no object offers one to the view tool.
int ProgramHost::FindViewpoint(Object*) { return -1; }

bool ProgramHost::ReadViewpoint(Object*, int, ToolViewpoint&) { return false; }

void ProgramHost::WriteViewpoint(Object*, int, const ToolViewpoint&) {}
