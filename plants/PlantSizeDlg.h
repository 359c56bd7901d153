#pragma once

// "Custom Plant Size": one free text, the size a plant is listed with. Any text is taken as it
// is; the plant panels pass an empty one on as a line feed.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Static.h"

#include <string>

class PlantSizeDlg : public BaseDialog
{
public:
    static constexpr int kDialogId = 4417, kSizeEditId = 3065;

    // The parent is the owner DoModal is given.
    PlantSizeDlg(Wnd* parent, std::wstring initialSize);

    // After OK: the entry.
    std::wstring size;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

private:
    Static m_label;
    Edit m_edit;
    Button m_ok, m_cancel;
};
