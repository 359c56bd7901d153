#pragma once

// A small dialog that asks for one number: a prompt, a label, the edit and OK and Cancel. The
// text is put into its own form when the edit loses the focus and again on OK, so that Enter
// never passes a value that leaving the edit would have corrected.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class NumberDlg : public BaseDialog
{
public:
    NumberDlg(std::wstring caption, std::wstring prompt, std::wstring label, std::wstring unit, int editId);

    // The text in its own form (clamped, formatted).
    virtual void Normalize() = 0;

    std::wstring text;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    std::wstring m_prompt, m_label, m_unit;
    int m_editId;
    int m_growth = 0; // the prompt's lines beyond its first, in pixels
    Static m_promptText, m_labelText, m_unitText;
    NotifyEdit m_edit;
    Button m_ok, m_cancel;
};
