#pragma once

// The wizard's format page (point lists): where the X, Y and Z columns are, with a preview.
#include "ui/ComboBox.h"
#include "ui/ListCtrl.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <string>
#include <vector>

class ElevWizPage2;

class ElevWizPage4 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9953;

    // One entry of the order list: the offsets of X, Y and Z from the start column.
    struct Order
    {
        std::wstring name;
        int x = 0, y = 1, z = 2;
    };

    // Reads the last custom choice from the profile.
    ElevWizPage4();

    // The entries of the order text; empty (and logged) when any entry is invalid.
    static std::vector<Order> ParseOrders(const std::wstring& text);
    // The columns asked of the reader: -1 each unless custom.
    void GetColumns(int& x, int& y, int& z) const;
    // Reads the file again with the chosen columns and shows what it found.
    void UpdatePage();

    bool custom = false;
    int order = 0;
    int startColumn = 0;
    std::vector<Order> orders;
    int pointsFound = 0;
    // The file page the points come from; the frame's second page when not set.
    ElevWizPage2* filePage = nullptr;

    void OnSetActive() override;
    void OnKillActive() override;
    // Back skips the layers page of drawings.
    int OnWizardBack() override { return 9951; }
    int OnWizardNext() override { return pointsFound > 0 ? 9954 : -1; }
    void UpdateWizardButtons() override { UpdatePage(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    ElevWizPage2* FilePage() const;
    void ReadControls();

    Static m_heading, m_text, m_columnLabel, m_orderLabel, m_found;
    RadioButton m_auto, m_custom;
    ComboBox m_column, m_order;
    ListCtrl m_preview;
};
