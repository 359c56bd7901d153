/*
 * Asks for a name: the caller passes a starting text and, after OK, reads the trimmed result from
 * the same public field.
 */
#pragma once

// "Enter Viewpoint Name": one name, never empty.
#include "platform/window/Dialog.h"
#include "ui/Button.h"
#include "ui/Edit.h"

#include <string>

class ViewNameDlg : public Dialog
{
public:
    explicit ViewNameDlg(std::wstring name);

    std::wstring name;
    static constexpr int kEditId = 3065;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    Edit m_edit;
    Button m_ok, m_cancel;
};
