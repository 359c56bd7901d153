#pragma once

// "Search for Artwork": the text the library browser's Search category looks for in the
// names of the library items. Search answers IDOK with the text trimmed at both ends.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Static.h"

#include <string>

class ArtSearchDlg : public BaseDialog
{
public:
    static constexpr int kTemplateId = 4434, kEditId = 4419;

    ArtSearchDlg(Wnd* parent, const std::wstring& text);
    ~ArtSearchDlg() override;

    std::wstring searchText;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    Static m_intro, m_label;
    Edit m_edit;
    Button m_ok, m_cancel;
};
