#pragma once

// The swimming pool wizard over the main frame: a ready-made pool layout from a style file,
// added to the centre of the design. Its three pages share the caption "Pool Wizard".
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>

class PoolStyle;
class Wnd;

class PoolWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4358;
    PoolWizPage1() : WizardPage(kTemplateId, 360, 83) {}
    void OnSetActive() override { OnPageShown(*this); }
    // Every page sets the wizard's caption when it is shown.
    static void OnPageShown(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};

class PoolWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4359;
    static constexpr int kPlaceholderId = 3301;
    static constexpr const wchar_t* kFirstStyle = L"data\\pool\\style\\Pool Style1.sty";

    PoolWizPage2();
    ~PoolWizPage2() override;
    void OnSetActive() override { PoolWizPage1::OnPageShown(*this); }
    // The style file chosen; the first style until the picker is made.
    std::wstring GetStyle() const;

    std::unique_ptr<PoolStyle> style;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_hint, m_placeholder;
};

class PoolWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4360;
    static constexpr int kCommandName = 6531;

    explicit PoolWizPage3(const PoolWizPage2* choice = nullptr) : WizardPage(kTemplateId, 360, 142), m_choice(choice) {}
    void OnSetActive() override { PoolWizPage1::OnPageShown(*this); }
    bool OnWizardFinish() override;

    // Adds the objects of the style file to the open design, centred on the lot at height 0, as
    // one undoable step under the command name; a file that cannot be read adds nothing (the
    // reader says so over owner).
    static void AddStyle(const std::wstring& path, Wnd* owner, int commandName = kCommandName);

protected:
    bool OnInitDialog() override;

private:
    const PoolWizPage2* m_choice;
    Static m_heading, m_ready, m_finish, m_next;
};
