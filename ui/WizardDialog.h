#pragma once

// The frame every wizard runs in: its pages one at a time, with Back, Next, Finish, Cancel and
// Help. The launcher adds its pages (which it owns) in order and runs the frame modally: 3346
// after Finish, IDCANCEL after Cancel.
#include "platform/draw/DrawFont.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"

#include <vector>

class WizardPage;

class WizardDialog : public BaseDialog
{
public:
    static constexpr int kFinishId = 3346;
    static constexpr int kBackId = 3345;
    static constexpr int kNextId = 3347;
    static constexpr int kCancelId = 2;
    // "Are you sure you want to cancel the wizard?"
    static constexpr int kCancelQuestion = 6168;

    WizardDialog(Wnd* parent, int helpTopic);
    ~WizardDialog() override;

    std::vector<WizardPage*> pages;

    bool ShowPage(WizardPage* page);
    void DeactivatePage();
    void OnBack();
    void OnNext();
    void OnFinish();
    void OnCancel() override;
    bool OnHelpInfo();
    void ShowHelp();
    int GetHelpTopic() const { return m_helpTopicOfWizard; }

    WizardPage* ActivePage() const;
    const DrawFont& TitleFont() const { return m_titleFont; }
    Color TitleColor() const { return m_titleColor; }
    Button& FinishButton() { return m_finish; }
    Button& BackButton() { return m_back; }
    Button& NextButton() { return m_next; }
    Button& CancelButton() { return m_cancel; }
    Button& HelpButton() { return m_help; }

protected:
    bool OnInitDialog() override;
    // Enter never ends the wizard.
    void OnOK() override {}
    bool OnCommand(int id, int code) override;
    // A wizard opens, and goes on after its page's focus was gone, on Next (Finish on the last
    // page), as the keys step through it.
    Wnd* DefaultFocus() override;

private:
    static void Show(Button& button, bool show, bool enable);
    int IndexOf(const WizardPage* page) const;
    WizardPage* Target(WizardPage* page, int answer, int step) const;
    Wnd* m_parent = nullptr;
    DrawFont m_titleFont;
    Color m_titleColor = 0;
    Button m_finish, m_back, m_next, m_cancel, m_help;
    int m_helpTopicOfWizard = 0;
};
