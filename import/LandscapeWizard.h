#pragma once

// The landscape wizard: a new design of a chosen lot with a house, optionally a pond and a fence
// round the lot that ends at the house, placed by the user on a small plan. It replaces the
// open design and cannot be undone; the command offers to save first.
#include "core/Vec2.h"
#include "import/HouseWizard.h"
#include "ui/Checkbox.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <array>
#include <memory>
#include <string>

class FenceStyle;
class PlacementWin;
class PondStyle;
class Wnd;

class LsWizPage1 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4018;
    LsWizPage1() : WizardPage(kTemplateId, 360, 83) {}
    void OnSetActive() override { OnPageShown(*this); }
    static void OnPageShown(WizardPage& page);

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_start;
};

class LsWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4019;
    static constexpr int kSideCount = 7;
    static constexpr int kFirstWidthRadio = 3331;
    static constexpr int kFirstLengthRadio = 3157;

    LsWizPage2() : WizardPage(kTemplateId, 360, 200) {}
    void OnSetActive() override { LsWizPage1::OnPageShown(*this); }
    void OnKillActive() override { UpdateData(true); }

    // A lot side (index 0..6) in inches; in a metric design cut down to a multiple of 5 metres.
    static float LotSideLength(int index, bool metric);
    // The button text of a side: "50'" ... or, metric, "%dm".
    static std::wstring SideLabel(int index, bool metric);
    float LotWidth() const;
    float LotLength() const;
    // The design area: 3000 inches when the lot leaves 50 inches of it free each way, else 6000.
    float GetDrawingSize() const;

    int widthIndex = 1;
    int lengthIndex = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

private:
    Static m_heading, m_widthLabel, m_lengthLabel;
    std::array<RadioButton, kSideCount> m_width, m_length;
};

// The house page is the house wizard's style page under the landscape wizard's caption.
class LsWizPage3 : public HouseWizPage2
{
public:
    static constexpr int kTemplateId = 4020;
    LsWizPage3() : HouseWizPage2(kTemplateId) {}
    void OnSetActive() override { LsWizPage1::OnPageShown(*this); }
};

class LsWizPage4 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4021;
    static constexpr int kPlaceholderId = 3301;
    static constexpr int kNoPondId = 3179;
    static constexpr const wchar_t* kFirstStyle = L"data\\pond\\Pond Style1.sty";

    LsWizPage4();
    ~LsWizPage4() override;
    void OnSetActive() override { LsWizPage1::OnPageShown(*this); }
    // The style shown; empty while "Do not add a pond" is ticked.
    std::wstring GetStyle() const;
    void OnNoPond();

    bool noPond = false;
    std::wstring savedPondStyle;
    std::unique_ptr<PondStyle> style;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void DoDataExchange(DataExchange& dx) override;

private:
    std::wstring m_shown = kFirstStyle;
    Static m_heading, m_text, m_placeholder;
    Checkbox m_noPond;
};

class LsWizPage5 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4022;
    static constexpr int kPlaceholderId = 3301;
    static constexpr int kNoFenceId = 4391;

    LsWizPage5();
    ~LsWizPage5() override;
    void OnSetActive() override { LsWizPage1::OnPageShown(*this); }
    // The style shown; empty while "Do not add a fence" is ticked.
    std::wstring GetStyle() const;
    void OnNoFence();

    bool noFence = false;
    std::wstring savedFenceStyle;
    std::unique_ptr<FenceStyle> style;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void DoDataExchange(DataExchange& dx) override;

private:
    std::wstring m_shown;
    Static m_heading, m_text, m_placeholder;
    Checkbox m_noFence;
};

class LsWizPage6 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4023;
    static constexpr int kPlaceholderId = 3215;
    static constexpr float kMaxFenceSide = 5856.0f;

    LsWizPage6(const LsWizPage2* lot, const LsWizPage3* house, const LsWizPage4* pond, const LsWizPage5* fence);
    ~LsWizPage6() override;
    void OnSetActive() override;
    // The lot the fence goes round: each side at most 5856 inches, whole metres when metric.
    Vec2 GetFenceLotSize() const;
    // Brings the groups up to the choices of pages 2 to 5.
    void RefreshGroups();
    // The placement window over the placeholder, once the page window exists.
    void OnPageCreated();

    std::unique_ptr<PlacementWin> placement;
    const LsWizPage2* lotPage;
    const LsWizPage3* housePage;
    const LsWizPage4* pondPage;
    const LsWizPage5* fencePage;

protected:
    bool OnInitDialog() override;

private:
    Static m_heading, m_text, m_placeholder;
};

class LsWizPage7 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4024;
    explicit LsWizPage7(LsWizPage6* placementPage = nullptr)
        : WizardPage(kTemplateId, 360, 120), m_placementPage(placementPage)
    {
    }
    void OnSetActive() override { LsWizPage1::OnPageShown(*this); }
    bool OnWizardFinish() override;

protected:
    bool OnInitDialog() override;

private:
    LsWizPage6* m_placementPage;
    Static m_heading, m_ready, m_finish;
};

