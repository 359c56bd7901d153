#pragma once

// The pond wizard over the main frame: a ready-made pond layout from a style file, added to the
// centre of the design. Its three pages share the caption "Pond Wizard".
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>

class PondStyle;
class Wnd;

class PondWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4052;
    PondWizPage1() : WizardPage(kTemplateId, 360, 83) {}
    void OnSetActive() override { OnPageShown(*this); }
    // Every page sets the wizard's caption when it is shown.
    static void OnPageShown(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};

class PondWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4053;
    static constexpr int kPlaceholderId = 3301;
    static constexpr const wchar_t* kFirstStyle = L"data\\pond\\Pond Style1.sty";

    PondWizPage2();
    ~PondWizPage2() override;
    void OnSetActive() override { PondWizPage1::OnPageShown(*this); }
    // The style file chosen; the first style until the picker is made.
    std::wstring GetStyle() const;

    std::unique_ptr<PondStyle> style;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_hint, m_placeholder;
};

class PondWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4054;
    static constexpr int kCommandName = 6146;

    explicit PondWizPage3(const PondWizPage2* choice = nullptr) : WizardPage(kTemplateId, 360, 142), m_choice(choice) {}
    void OnSetActive() override { PondWizPage1::OnPageShown(*this); }
    bool OnWizardFinish() override;

    // Adds the pond layout of the style file to the open design (the log names the style).
    static void AddStyle(const std::wstring& path, Wnd* owner);

protected:
    bool OnInitDialog() override;

private:
    const PondWizPage2* m_choice;
    Static m_heading, m_ready, m_finish, m_next;
};
