#pragma once

// "Edit text": the plain multi-line text dialog that the text rows of the property panels open.
// Lines are separated by line feeds in the text it takes and gives.
#include "platform/window/RichEditWnd.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"

#include <string>

class TextDlg : public BaseDialog
{
public:
    static constexpr int kEditId = 3065;

    explicit TextDlg(std::wstring text);
    ~TextDlg() override;

    // The dialog modal over the owner; false when cancelled, else the edited text.
    static bool Run(Wnd* owner, std::wstring& text);

    RichEditWnd& Edit() { return m_edit; }

    // In: the text to edit; out after OK: the edited text.
    std::wstring text;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    RichEditWnd m_edit;
    Button m_ok, m_cancel;
};
