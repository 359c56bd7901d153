#pragma once

// The accent wizard's choice: the style file shown in the style picker.
#include "hardscape/regions/AccentStyle.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <memory>
#include <string>

class AccentWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 9191;
    static constexpr int kPlaceholderId = 3301;
    static constexpr const wchar_t* kFirstStyle = L"data\\accent\\style\\Patio1.sty";

    AccentWizPage2();
    ~AccentWizPage2() override;
    void OnSetActive() override;
    // The style file chosen; the first style until the picker is made.
    std::wstring GetStyle() const;

    std::unique_ptr<AccentStyle> style;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_hint, m_placeholder;
};
