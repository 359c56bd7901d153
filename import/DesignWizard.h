#pragma once

// The 3D design wizard: a design made in Sodwick Designer through the edit round trip comes
// into the open photo design as one "3D Design" object at the centre of the terrain. Sodwick
// Designer carries the pages but does not offer the command.
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <string>

class Wnd;

class DesignWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 8598;
    DesignWizPage1() : WizardPage(kTemplateId, 360, 120) {}
    void OnSetActive() override { OnPageShown(*this); }
    static void OnPageShown(WizardPage& page);
    // The text with %s filled by the 3D program's name with its year.
    static std::wstring WithProgramName(int stringId);

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text;
};

class DesignWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 8599;
    static constexpr int kRunId = 8601;

    DesignWizPage2() : WizardPage(kTemplateId, 360, 140) {}
    ~DesignWizPage2() override;
    void OnSetActive() override;
    int OnWizardNext() override;
    // The round trip; a second run first deletes the first run's design.
    void OnRun();
    void OnControlChange();

    std::wstring designFile;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    Static m_heading, m_text, m_after;
    Button m_run;
};

class DesignWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 8600;
    explicit DesignWizPage3(const DesignWizPage2* designPage = nullptr)
        : WizardPage(kTemplateId, 360, 100), m_designPage(designPage)
    {
    }
    void OnSetActive() override { DesignWizPage1::OnPageShown(*this); }
    bool OnWizardFinish() override;

protected:
    bool OnInitDialog() override;

private:
    const DesignWizPage2* m_designPage;
    Static m_heading, m_text;
};

// True when the wizard ended with Finish.
bool RunDesignWizard(Wnd* parent);
