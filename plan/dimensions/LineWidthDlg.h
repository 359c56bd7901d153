#pragma once

// "Custom Line Width": a width that is none of the line style dialog's presets, typed as a
// length in the user's units and held to 0.1 .. 72 inches whenever the field is left.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class LineWidthDlg : public BaseDialog
{
public:
    static constexpr int kEditId = 3330;

    // The field starts with the width as a length (one decimal) when it is above 0, else empty.
    LineWidthDlg(Wnd* parent, float width);
    ~LineWidthDlg() override;

    // The field's text as a length, held to 0.1 .. 72 (an unreadable text reads as 0).
    static float ClampedWidth(const std::wstring& text);

    // After OK: the field's text.
    std::wstring text;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    bool PreTranslateMessage(WndMessage& message) override;

private:
    Static m_label;
    NotifyEdit m_edit;
    Button m_ok, m_cancel;
};
