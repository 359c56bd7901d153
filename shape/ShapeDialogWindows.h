#pragma once

// The windows of the shape dialogs belong to the widget toolkit, above this subsystem; the
// program installs them at start-up. Each runs its dialog modally over the dialog's data and
// answers IDOK or IDCANCEL. Without them every dialog answers IDCANCEL and changes nothing.
class ChamferDlg;
class SnapSettings;

struct ShapeDialogWindows
{
    int (*snapSettings)(SnapSettings& dialog) = nullptr;
    int (*chamfer)(ChamferDlg& dialog) = nullptr;
};

ShapeDialogWindows& GetShapeDialogWindows();
