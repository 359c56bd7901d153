#pragma once

#include "ui/ShapePropDlg.h"

// What the panels of outline objects with more than one editing mode (points, border edges,
// direction) share: the design's edit-points mode, the tool that goes with a mode, and the
// toggle and check box rows that show it.
class EditModePropDlg : public ShapePropDlg
{
public:
    static constexpr int kSelectTool = 5;

protected:
    static bool EditPointsOn();
    static void SetEditPoints(bool on);
    static void SwitchTool(int tool);
    // The tool manager's current entry, -1 without a tool manager.
    static int CurrentTool();
    static bool HasToolMgr();
    // Whether a check box row is on, in the defaults or in any selected object.
    bool RowChecked(int id);
    // Presses (1) or releases (0) a toggle row; disabled (-1).
    void SetToggle(int id, int state);
    int ToggleState(int id);
    // Whether the design has selected points (only asked while points are edited).
    static bool HasSelectedPoints();
};
