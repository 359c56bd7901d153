#pragma once

// The accent wizard's last page: Finish adds the chosen style's accents to the centre of the
// design as one undoable step.
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <string>

class AccentWizPage2;
class Wnd;

class AccentWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9192;
    static constexpr int kCommandName = 9188;

    explicit AccentWizPage3(const AccentWizPage2* choice = nullptr)
        : WizardPage(kTemplateId, 360, 142), m_choice(choice)
    {
    }
    void OnSetActive() override;
    bool OnWizardFinish() override;

    // Adds the accents of the style file to the open design, centred on the lot at height 0;
    // false, with nothing added, when the file cannot be read (the reader says so over owner).
    static bool AddStyle(const std::wstring& path, Wnd* owner);

protected:
    bool OnInitDialog() override;

private:
    const AccentWizPage2* m_choice;
    Static m_heading, m_ready, m_finish, m_next;
};
