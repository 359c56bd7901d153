#pragma once

// "Software Update Available": visit the update page, or postpone; the check box switches the
// automatic check. Pressing either button stores the check box in UpdateCheckEnabled (settings
// and profile); Escape and the close box store nothing.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Static.h"

class UpdateDlg : public BaseDialog
{
public:
    static constexpr int kIconId = 9338;
    static constexpr int kVisitId = 904;
    static constexpr int kCheckId = 10604;
    static constexpr int kPostponeId = 10605;

    explicit UpdateDlg(Wnd* parent);
    ~UpdateDlg() override;

    bool postponed = false;
    int checkEnabled = 1;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnPaint(DrawContext& dc) override;

private:
    void StoreCheckBox();

    Static m_icon;
    Static m_text;
    Button m_visit;
    Button m_postpone;
    Checkbox m_check;
};
