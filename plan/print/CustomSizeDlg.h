#pragma once

// The small dialogs behind the last entries of the page set-up's size lists: two length fields
// as text in the user's units. A field that loses the focus is read, held to its range and shown
// again in its format, so the texts OK hands back are always clamped and formatted.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class CustomSizeDlg : public BaseDialog
{
public:
    struct Field
    {
        int id = 0;
        std::wstring label;
        int kind = 1; // FormatValue's length kind: 1 the large unit, 2 the paper unit
        int decimals = 0;
        float least = 0;
        float most = 0;
        bool paperUnit = false; // a bare number is a paper length
    };

    // The two fields' texts, formatted from the two starting lengths (inches).
    std::wstring first;
    std::wstring second;

    static constexpr int kHelpTopic = 761;

protected:
    CustomSizeDlg(int width, int height, std::wstring title, std::wstring note, Field a, Field b, float valueA,
                  float valueB);

    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    // The parsed length of a field before its clamp; the lot dialog names its maximum then.
    virtual void OnClamped(int field, float parsed) { (void)field, (void)parsed; }

    // One lose-focus handler of the field (0 or 1).
    void KillFocus(int field);

    Field m_fields[2];

private:
    std::wstring m_note;
    Static m_noteText, m_labels[2];
    NotifyEdit m_edits[2];
    Button m_ok, m_cancel, m_help;
};
