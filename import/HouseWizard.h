#pragma once

// The house wizard over the main frame: a ready-made house from a style file, centred on the
// terrain as one undoable step. The style page is shared with the landscape wizard.
#include "core/Vec3.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>
#include <vector>

class HouseStyle;
class Object;
class Wnd;

class HouseWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4014;
    HouseWizPage1() : WizardPage(kTemplateId, 360, 83) {}
    void OnSetActive() override { OnPageShown(*this); }
    // Every page sets the wizard's caption when it is shown.
    static void OnPageShown(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};

class HouseWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4015;
    static constexpr int kPlaceholderId = 3301;

    explicit HouseWizPage2(int templateId = kTemplateId);
    ~HouseWizPage2() override;
    void OnSetActive() override { HouseWizPage1::OnPageShown(*this); }
    // The style file shown; the first style until the picture is made.
    std::wstring GetStyle() const;

    std::unique_ptr<HouseStyle> style;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_placeholder;
};

class HouseWizPage3 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4016;
    static constexpr int kCommandName = 6057;

    explicit HouseWizPage3(const HouseWizPage2* choice = nullptr) : WizardPage(kTemplateId, 360, 120), m_choice(choice) {}
    void OnSetActive() override { HouseWizPage1::OnPageShown(*this); }
    bool OnWizardFinish() override;

    // Adds the objects of the style file, the house's centre at the terrain's centre.
    static void AddHouse(const std::wstring& path, Wnd* owner);

protected:
    bool OnInitDialog() override;

private:
    const HouseWizPage2* m_choice;
    Static m_heading, m_ready, m_finish;
};

// The box of the sampled outlines of the buildings and decks among the objects (rebuilt before);
// all zeros without any.
void HouseOutlineBox(const std::vector<Object*>& objects, Vec3& minimum, Vec3& maximum);

