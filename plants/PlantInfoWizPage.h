#pragma once

// "Enter Plant Information": the wizard page asking for what the plant database keeps of a new
// custom plant (botanical name, age and height at maturity, hardiness zones), and the writer of
// the plant information file beside the new item.
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Edit.h"
#include "ui/Static.h"
#include "ui/WizardPage.h"

#include <array>
#include <cstdint>
#include <string>

class Plant;
class ZezavPlant;

class PlantInfoWizPage : public WizardPage
{
public:
    static constexpr int kTemplateId = 4035;
    static constexpr int kCommonId = 3098, kBotanicalId = 3076, kAgeId = 3078, kHeightId = 3385,
                         kZonesButtonId = 3367;
    static constexpr int kZoneIds[11] = {3356, 3359, 3360, 3361, 3362, 3363, 3364, 3365, 3366, 3357, 3358};
    static constexpr float kMinAge = 3, kMaxAge = 360, kMinHeight = 1, kMaxHeight = 1200;

    // The page of the plant creation wizard, from the plant's names and its database record.
    PlantInfoWizPage(const Plant& plant, std::wstring title);
    // The page for a photo plant: botanical name, zones, age and height from the description of
    // its picture.
    PlantInfoWizPage(const ZezavPlant& plant, std::wstring title);
    // The page for a new item, starting from the answers last given ("PI_MatAge", ...).
    explicit PlantInfoWizPage(std::wstring title);

    void OnKillActive() override;
    int OnWizardNext() override { return OnNext(); }

    void OnShow() override;
    int OnNext();
    void UpdateDisplay();
    void OnAgeKillFocus();
    void OnHeightKillFocus();
    void OnBotanicalKillFocus();

    // The ticked zones, ascending, joined by "," ("" when none).
    std::wstring ZonesText() const;
    // Ticks the zones 1 to 11 a zones text names; other pieces are ignored.
    void SetZones(const std::wstring& zones);

    std::wstring commonName;
    std::wstring botanicalName;
    std::wstring matureAgeText;
    std::wstring matureHeightText;
    std::array<bool, 11> zoneTicks{};
    std::wstring title;
    bool newItem = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    class FieldEdit : public Edit
    {
    public:
        FieldEdit(PlantInfoWizPage& owner, void (PlantInfoWizPage::*leave)()) : m_owner(owner), m_leave(leave) {}
        void OnKillFocus(Wnd* newFocus) override;

    private:
        PlantInfoWizPage& m_owner;
        void (PlantInfoWizPage::*m_leave)();
    };

    std::wstring ReadControl(int id);
    void PutControl(int id, const std::wstring& text);

    Static m_heading, m_intro, m_commonLabel, m_common, m_botanicalLabel, m_optional, m_ageLabel, m_heightLabel,
        m_zonesLabel;
    FieldEdit m_botanical{*this, &PlantInfoWizPage::OnBotanicalKillFocus};
    FieldEdit m_age{*this, &PlantInfoWizPage::OnAgeKillFocus};
    FieldEdit m_height{*this, &PlantInfoWizPage::OnHeightKillFocus};
    Checkbox m_zones[11];
    Button m_zonesButton;
};

// The four value cells of the information record (botanical name, zones, mature age in years,
// mature height in inches), as interned text ids.
std::array<uint32_t, 4> BuildPlantInfoRow(const PlantInfoWizPage& page);
// Writes the page's answers as the information file of the item at path ("Custom\Fern.tga" gets
// "Custom\Fern.inf"); a failure is shown and answers false.
bool WritePlantInfoFile(const PlantInfoWizPage& page, const std::wstring& path);
