#pragma once

// "Plant Key Options": keep the plants' keys, or give every kind of plant a new one in a chosen
// format and order.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"

#include <cstdint>

class PlantKeyDlg : public BaseDialog
{
public:
    static constexpr int kTemplateId = 9767;
    static constexpr int kExistingId = 9769, kGenerateId = 9770, kFormatId = 9766, kFormatLabelId = 9771,
                         kSortId = 9773, kSortLabelId = 9772, kCautionId = 9718;
    static constexpr int kHelpTopic = 824;

    PlantKeyDlg(Wnd* parent, bool generateNewKeys, uint32_t format, int sort);

    // 0 "Use existing keys", 1 "Generate new keys".
    int generate = 0;
    int format = 0;
    int sort = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    Wnd* m_parent = nullptr;
    Static m_question, m_formatLabel, m_sortLabel, m_caution;
    RadioButton m_existing, m_generate;
    ComboBox m_format, m_sort;
    Button m_ok, m_cancel, m_help;

public:
    // Held once by the family's base; this class answers to the same names.
    using BaseDialog::ShowHelp;
};
