#pragma once

// The window of the "Bevel" dialog over its data (ChamferDlg): two lines of text, the distance
// field (tidied when the user leaves it), OK and Cancel.
#include "platform/window/Dialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <array>

class ChamferDlg;

class ChamferDlgWindow : public Dialog
{
public:
    explicit ChamferDlgWindow(ChamferDlg& dialog);

    // Runs the dialog modally over the data; the hook the program installs for the shape dialogs.
    static int Run(ChamferDlg& dialog);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    ChamferDlg& m_dialog;
    std::array<Static, 2> m_labels;
    NotifyEdit m_distance;
    std::array<Button, 2> m_buttons;
};
