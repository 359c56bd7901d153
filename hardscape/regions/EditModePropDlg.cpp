/*
 * Gives property panels one way to read and switch the edit-points mode, the current tool and
 * their toggle rows. Check box rows come from the defaults table or from the selected objects,
 * depending on what the panel shows.
 */
#include "hardscape/regions/EditModePropDlg.h"

#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "tools/ToolMgr.h"
#include "ui/UIToggle.h"

#include <cwchar>
#include <utility>
#include <vector>

bool EditModePropDlg::EditPointsOn()
{
    return EditPointsMode();
}

void EditModePropDlg::SetEditPoints(bool on)
{
    // Setting the mode it already has does nothing, so callers may repeat a request.
    if (EditPointsOn() != on)
        SetEditPointsMode(on);
}

void EditModePropDlg::SwitchTool(int tool) { ToolMgr::Switch(tool); }

int EditModePropDlg::CurrentTool()
{
    const ToolMgr* tools = ToolMgr::Current();
    return tools ? tools->GetCurrentTool() : -1;
}

bool EditModePropDlg::HasToolMgr() { return ToolMgr::Current() != nullptr; }

bool EditModePropDlg::HasSelectedPoints()
{
    if (!EditPointsOn())
        return false;
    std::vector<std::pair<Object*, int>> points;
    GetSelectedPoints(points);
    return !points.empty();
}

bool EditModePropDlg::RowChecked(int id)
{
    if (IsDefaults()) {
        const Prop* row = Rows() ? Rows()->Find(id) : nullptr;
        return row && std::wcstol(row->value.c_str(), nullptr, 10) > 0;
    }
    for (Object* o : Selection()) {
        if (!o)
            continue;
        // Declared inside the loop so that one object's text cannot carry over to the next.
        std::wstring value;
        o->GetProperty(id, value);
        if (std::wcstol(value.c_str(), nullptr, 10) > 0)
            return true;
    }
    return false;
}

void EditModePropDlg::SetToggle(int id, int state)
{
    if (auto* toggle = dynamic_cast<UIToggle*>(FindControl(id))) {
        toggle->SetState(state);
        toggle->Invalidate();
    }
}

int EditModePropDlg::ToggleState(int id)
{
    const auto* toggle = dynamic_cast<UIToggle*>(FindControl(id));
    // A missing control reads as 0, the same as a released toggle.
    return toggle ? toggle->state : 0;
}
