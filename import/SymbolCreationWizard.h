#pragma once

// The symbol creation wizard: the plan drawing objects selected at Finish become a 2D symbol,
// either a symbol file of its own ("Other", placed next with the symbol tool) or a plant symbol
// picture that the plant symbol browser lists under Custom.
#include "ui/Button.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>
#include <vector>

class Wnd;

class SymbolCreationWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 2242;
    SymbolCreationWizPage1() : WizardPage(kTemplateId, 360, 100) {}
    void OnSetActive() override { OnPageShown(*this); }
    static void OnPageShown(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};

class SymbolTypeWizPage : public WizardPage
{
public:
    static constexpr int kTemplateId = 4402;
    static constexpr int kPlantId = 3189;
    static constexpr int kOtherId = 3408;
    enum { kPlant = 0, kOther = 1 };

    explicit SymbolTypeWizPage(std::wstring titleText);
    void OnSetActive() override;
    void OnKillActive() override { UpdateData(true); }
    // Remembers the choice for the next run.
    int OnWizardNext() override;

    int type = kOther;
    std::wstring title;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

private:
    Static m_heading, m_text;
    RadioButton m_plant, m_other;
};

class SymbolCreationWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 2243;
    static constexpr int kSetNameId = 3077;
    static constexpr int kNameId = 3199;

    explicit SymbolCreationWizPage2(const SymbolTypeWizPage* typePage = nullptr)
        : WizardPage(kTemplateId, 360, 120), m_typePage(typePage)
    {
    }
    // The custom symbol folder of the type: "symbol\other\Custom\" or "symbol\plant\Custom\".
    static std::wstring FolderOfType(int type);
    int Type() const;
    // A chosen target inside the custom symbol folder (in its spelling); false, with string
    // 6570, elsewhere.
    bool SetTarget(const std::wstring& chosen);
    void Refresh();

    std::wstring target;
    std::wstring customFolder;

    void OnSetActive() override;
    void OnKillActive() override { UpdateData(true); }
    int OnWizardNext() override { return target.empty() ? -1 : 0; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void ChooseFile();
    const SymbolTypeWizPage* m_typePage;
    Static m_heading, m_text, m_name;
    Button m_set;
};

class SymbolCreationWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 2244;
    SymbolCreationWizPage3(const SymbolTypeWizPage* typePage = nullptr, const SymbolCreationWizPage2* filePage = nullptr)
        : WizardPage(kTemplateId, 360, 100), m_typePage(typePage), m_filePage(filePage)
    {
    }
    void OnSetActive() override { SymbolCreationWizPage1::OnPageShown(*this); }
    // Writes the symbol; a failure keeps the wizard open.
    bool OnWizardFinish() override;

protected:
    bool OnInitDialog() override;

private:
    const SymbolTypeWizPage* m_typePage;
    const SymbolCreationWizPage2* m_filePage;
    Static m_heading, m_ready, m_finish;
};

