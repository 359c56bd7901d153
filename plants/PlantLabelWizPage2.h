#pragma once

// "Plant Label Options": what the labels show, their style and where they stand. The page
// works on its own copy of the settings; they reach the program settings only at Finish.
#include "plants/PlantLabelSettings.h"
#include "render/TextureImage.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Edit.h"
#include "ui/Groupbox.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"
#include "ui/UiMetrics.h"
#include "ui/WizardPage.h"

class PlantLabelWizPage2 : public WizardPage
{
public:
    static constexpr int kTemplateId = 4415;
    static constexpr int kKeyId = 1232, kCommonId = 1233, kBotanicalId = 1234, kQuantityId = 1235,
                         kPictureId = 3211, kOptionsId = 9761, kLeaderId = 9759, kCenteredId = 9760,
                         kUniqueId = 9943, kPictureWindowId = 100, kPictureFrameId = 3218, kDistanceLabelId = 9942,
                         kDistanceId = 1194, kCoverId = 1195, kAddLeftId = 1190, kLeftLabelId = 9762,
                         kLeftMarginId = 1192, kAddRightId = 1191, kRightLabelId = 9763, kRightMarginId = 1193,
                         kCenteredTipId = 9775, kUniqueTipId = 9944, kLabelGroupId = 3134, kStyleGroupId = 1924;
    // "Please choose at least one plant label type."
    static constexpr int kNoLabelTypeText = 9774;
    static constexpr float kMaxDistance = 36000.0f;

    explicit PlantLabelWizPage2(const PlantLabelSettings& from)
        : WizardPage(kTemplateId, BaseUnitsX(360, 4), BaseUnitsY(256, 8)), settings(from)
    {
    }

    void OnSetActive() override;
    int OnWizardNext() override { return OnNext(); }
    int OnWizardBack() override { return 0; }

    void OnAddLeft();
    void OnAddRight();
    void OnKillFocusMaxDistance();
    void OnKillFocusLeftMargin();
    void OnKillFocusRightMargin();
    void OnKeyOptions();
    void OnLeave() override;
    // -1 stays on the page (no label text chosen), 0 goes on.
    int OnNext();
    // The widest margin: 0.4 x the plan width the drawing covers, 120 to 36000 inches.
    static float MarginLimit();

    PlantLabelSettings settings;
    // The bitmap resource the illustration shows.
    int shownPicture = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    void UpdatePage();
    // The typed length, clamped and written back formatted.
    float TakeLength(Edit& edit, float limit);

    Static m_heading, m_text, m_frame, m_distanceLabel, m_leftLabel, m_rightLabel, m_centeredTip, m_uniqueTip;
    Groupbox m_labelGroup, m_styleGroup;
    Checkbox m_common, m_botanical, m_key, m_quantity, m_picture, m_cover, m_addLeft, m_addRight;
    Button m_options;
    RadioButton m_leader, m_centered, m_unique;
    Edit m_distance, m_leftMargin, m_rightMargin;
    TextureImage m_illustration;
    int m_style = 0;
};
