// The plant label wizard: its first two pages and the wizard itself (the last page is
// PlantLabelWizPage3).
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/WindowUtils.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "plants/PlantKeyDlg.h"
#include "plants/PlantLabelWizPage1.h"
#include "plants/PlantLabelWizPage2.h"
#include "plants/PlantLabelWizPage3.h"
#include "settings/Settings.h"
#include "ui/NotifyEdit.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int kPlantLabelWizCaption = 6688;
// The style illustrations: leaders from the edges, centred, unique (plain and covering).
constexpr int kPlantLabelLeaderPicture = 9764, kPlantLabelCenteredPicture = 9765;
constexpr int kPlantLabelUniquePicture = 9940, kPlantLabelCoverPicture = 9941;

// The caption belongs to the wizard window, not to a page, so pages 1 and 2 set it again when they
// become active. A page that has no wizard leaves it alone.
void PlantLabelWizCaption(WizardPage& page)
{
    if (page.wizard)
        page.wizard->SetWindowText(LoadStr(kPlantLabelWizCaption));
}

// Shared by DoDataExchange and TakeLength, so a length reads the same whether it was loaded from
// the settings or just typed.
std::wstring PlantLabelWizLength(float inches) { return FormatValue(kValueLength, inches, 2); }

} // namespace

// ---- Page 1 ----

bool PlantLabelWizPage1::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Plant Label Wizard");
    m_text.Create(this, {10, 40, 530, 100}, -1,
                  L"This wizard will add plant labels to the Plan view. The labels will be placed in a specially "
                  L"named layer so you can easily edit them when the wizard is finished.");
    m_text.wrap = true;
    m_start.Create(this, {10, 110, 530, 128}, -1, L"To get started, click Next.");
    InitHeading();
    return true;
}

void PlantLabelWizPage1::OnSetActive() { PlantLabelWizCaption(*this); }

// ---- Page 2 ----

bool PlantLabelWizPage2::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 530, 28}, kHeadingId, L"Plant Label Options");
    m_text.Create(this, {10, 32, 530, 62}, -1,
                  L"Use the following options to specify how you want the plant labels to appear. When the wizard "
                  L"is finished, you can customize the plant labels as desired.");
    m_text.wrap = true;
    m_labelGroup.Create(this, {10, 66, 200, 206}, kLabelGroupId, L"Label Options");
    m_common.Create(this, {20, 86, 120, 104}, kCommonId, L"Common name");
    m_botanical.Create(this, {20, 106, 130, 124}, kBotanicalId, L"Botanical name");
    m_key.Create(this, {20, 126, 110, 144}, kKeyId, L"Plant key");
    m_options.Create(this, {112, 124, 192, 146}, kOptionsId, L"Options...");
    m_quantity.Create(this, {20, 150, 130, 168}, kQuantityId, L"Add quantity");
    m_picture.Create(this, {20, 172, 190, 190}, kPictureId, L"Add plant picture");
    m_styleGroup.Create(this, {210, 66, 530, 146}, kStyleGroupId, L"Label Style");
    // Set before Create, so that the first button of the group already carries the flag when its
    // window is made.
    m_leader.groupStart = true;
    m_leader.Create(this, {220, 84, 420, 102}, kLeaderId, L"Leader lines from edge");
    m_centered.Create(this, {220, 104, 420, 122}, kCenteredId, L"Centered over plants");
    m_unique.Create(this, {220, 124, 420, 142}, kUniqueId, L"Unique label for each plant");
    // Has the same rectangle as m_illustration, so it stays hidden and disabled beneath the
    // picture.
    m_frame.Create(this, {10, 212, 266, 335}, kPictureFrameId, {});
    m_frame.ShowWindow(false);
    m_frame.EnableWindow(false);
    m_illustration.Create(this, {10, 212, 266, 335}, kPictureWindowId);
    m_distanceLabel.Create(this, {276, 156, 530, 174}, kDistanceLabelId, L"Maximum distance between identical plants:");
    m_distance.Create(this, {276, 176, 376, 198}, kDistanceId);
    m_cover.Create(this, {276, 156, 530, 174}, kCoverId, L"Set label size to cover plant");
    m_addLeft.Create(this, {276, 212, 430, 230}, kAddLeftId, L"Add to left side");
    m_leftLabel.Create(this, {294, 234, 440, 252}, kLeftLabelId, L"Distance from left edge:");
    m_leftMargin.Create(this, {440, 232, 530, 254}, kLeftMarginId);
    m_addRight.Create(this, {276, 264, 430, 282}, kAddRightId, L"Add to right side");
    m_rightLabel.Create(this, {294, 286, 440, 304}, kRightLabelId, L"Distance from right edge:");
    m_rightMargin.Create(this, {440, 284, 530, 306}, kRightMarginId);
    m_centeredTip.Create(this, {276, 212, 530, 290}, kCenteredTipId,
                         L"Tip: For best results when using the Centered style, choose Plant key for the label and "
                         L"click Options to select the desired format.");
    m_centeredTip.wrap = true;
    m_uniqueTip.Create(this, {276, 212, 530, 290}, kUniqueTipId,
                       L"Tip: For best results when using the Unique style, choose Plant key for the label and click "
                       L"Options to select the desired format.");
    m_uniqueTip.wrap = true;
    InitHeading();
    // Comes last because it fills the controls made above and, through UpdatePage, hides those
    // that don't belong to the current style; several of them share the same place on the page.
    UpdateData(false);
    return true;
}

void PlantLabelWizPage2::OnSetActive() { PlantLabelWizCaption(*this); }

// Runs in both directions: UpdateData(true) takes the boxes and the style into settings,
// UpdateData(false) writes them out. Both end in UpdatePage, which reads settings and so has to
// come after the exchange.
void PlantLabelWizPage2::DoDataExchange(DataExchange& dx)
{
    Checkbox::Exchange(dx, kCommonId, settings.PLW_Common);
    Checkbox::Exchange(dx, kBotanicalId, settings.PLW_Botanical);
    Checkbox::Exchange(dx, kKeyId, settings.PLW_Key);
    Checkbox::Exchange(dx, kQuantityId, settings.PLW_Qty);
    Checkbox::Exchange(dx, kPictureId, settings.PLW_Picture);
    Checkbox::Exchange(dx, kCoverId, settings.PLW_UniqueCovers);
    Checkbox::Exchange(dx, kAddLeftId, settings.PLW_AddLeft);
    Checkbox::Exchange(dx, kAddRightId, settings.PLW_AddRight);
    // The minimum is taken while the value is still unsigned, so an oversized stored style becomes
    // the last one instead of turning negative in the cast.
    m_style = int(std::min(settings.PLW_LabelStyle, PlantLabelSettings::kStyleCount - 1));
    RadioButton::ExchangeGroup(&m_leader, dx, kLeaderId, m_style);
    // Clamped before the cast back: a group index of -1 would otherwise be stored as 4294967295
    // rather than style 0.
    settings.PLW_LabelStyle = uint32_t(std::clamp(m_style, 0, int(PlantLabelSettings::kStyleCount) - 1));
    if (!dx.saveAndValidate) {
        // The lengths are only ever read when their edit loses the focus.
        for (auto [edit, value] : {std::pair<Edit*, float>{&m_leftMargin, settings.PLW_LMargin},
                                   {&m_rightMargin, settings.PRW_RMargin}, {&m_distance, settings.PLW_MaxDist}})
            if (edit->HasWindow())
                edit->SetWindowText(PlantLabelWizLength(value));
    }
    UpdatePage();
}

// Brings the enabled state, the visible controls and the illustration in line with settings. It
// changes no setting, so it can be repeated freely, and it does nothing until the controls have
// windows.
void PlantLabelWizPage2::UpdatePage()
{
    if (!m_common.HasWindow())
        return;
    const uint32_t style = settings.PLW_LabelStyle;
    m_leftMargin.EnableWindow(settings.PLW_AddLeft);
    m_leftLabel.EnableWindow(settings.PLW_AddLeft);
    m_rightMargin.EnableWindow(settings.PLW_AddRight);
    m_rightLabel.EnableWindow(settings.PLW_AddRight);
    m_options.EnableWindow(settings.PLW_Key);
    // The edge columns exist in style 0 alone. The two tips below lie over the same area as these
    // controls, so the style tests must keep them from showing together.
    for (Wnd* w : std::initializer_list<Wnd*>{&m_addLeft, &m_addRight, &m_leftMargin, &m_rightMargin, &m_leftLabel,
                                             &m_rightLabel})
        w->ShowWindow(style == 0);
    m_centeredTip.ShowWindow(style == 1);
    m_uniqueTip.ShowWindow(style == 2);
    // The cover box and the distance label have the same rectangle; opposite tests on style 2
    // ensure that one of them is visible at a time.
    m_cover.ShowWindow(style == 2);
    m_distance.ShowWindow(style != 2);
    m_distanceLabel.ShowWindow(style != 2);
    const int picture = style == 0   ? kPlantLabelLeaderPicture
                        : style == 1 ? kPlantLabelCenteredPicture
                                     : (settings.PLW_UniqueCovers ? kPlantLabelCoverPicture : kPlantLabelUniquePicture);
    // shownPicture remembers what is loaded, so the many refreshes that keep the style don't
    // reload the bitmap. It is updated only once the window exists, or the first picture would be
    // skipped.
    if (m_illustration.HasWindow() && shownPicture != picture) {
        shownPicture = picture;
        m_illustration.SetBitmapResource(picture);
        m_illustration.Invalidate();
    }
}

// Lengths are taken when their edit loses the focus, and that ends the handling. Other commands go
// to the base class first, then to the page's own reaction, while the base class's answer is what
// gets returned.
bool PlantLabelWizPage2::OnCommand(int id, int code)
{
    if (code == int(EN_KILLFOCUS)) {
        switch (id) {
        case kDistanceId: OnKillFocusMaxDistance(); return true;
        case kLeftMarginId: OnKillFocusLeftMargin(); return true;
        case kRightMarginId: OnKillFocusRightMargin(); return true;
        default: break;
        }
    }
    const bool handled = WizardPage::OnCommand(id, code);
    switch (id) {
    case kAddLeftId: OnAddLeft(); break;
    case kAddRightId: OnAddRight(); break;
    case kOptionsId: OnKeyOptions(); break;
    case kKeyId:
    case kCommonId:
    case kBotanicalId:
    case kQuantityId:
    case kPictureId:
    case kLeaderId:
    case kCenteredId:
    case kUniqueId:
    case kCoverId: UpdateData(true); break;
    default: break;
    }
    return handled;
}

// Keeps at least one side chosen: with only the left on, clearing it turns the right on. The
// second UpdateData(false) is needed to show that change in the other box. OnAddRight mirrors
// this.
void PlantLabelWizPage2::OnAddLeft()
{
    UpdateData(true);
    if (!settings.PLW_AddLeft && !settings.PLW_AddRight) {
        settings.PLW_AddRight = true;
        UpdateData(false);
    }
}

void PlantLabelWizPage2::OnAddRight()
{
    UpdateData(true);
    if (!settings.PLW_AddLeft && !settings.PLW_AddRight) {
        settings.PLW_AddLeft = true;
        UpdateData(false);
    }
}

// Turns the edit's text into a length from 0 to limit and writes the accepted value back, so the
// user sees what was stored. With a limit of 48, a parsed 60 becomes 48 and -5 becomes 0; an edit
// without a window gives 0.
float PlantLabelWizPage2::TakeLength(Edit& edit, float limit)
{
    float value = edit.HasWindow() ? ParseLength(edit.GetWindowText()) : 0.0f;
    // The finite test has to come first, since clamp would let a NaN through. An infinite value
    // also ends as 0, not as the limit.
    value = std::isfinite(value) ? std::clamp(value, 0.0f, limit) : 0.0f;
    if (edit.HasWindow())
        SetWindowTextIfChanged(edit.Handle(), PlantLabelWizLength(value));
    return value;
}

// The length goes straight into settings because DoDataExchange doesn't read the edits;
// UpdateData(true) then takes the other controls and refreshes the page. The two margin handlers
// work the same way.
void PlantLabelWizPage2::OnKillFocusMaxDistance()
{
    settings.PLW_MaxDist = TakeLength(m_distance, kMaxDistance);
    UpdateData(true);
}

// The widest margin allowed: 0.4 of the drawing's width in world units. With PrintScaleWorld 96,
// PrintScalePaper 1 and a DrawingSize[0] of 10, the width is 960 and the limit 384. Without
// settings, or with a paper scale of 0, the width counts as 0 and the lower bound below applies.
float PlantLabelWizPage2::MarginLimit()
{
    const Settings* program = Settings::Current();
    float world = program && program->PrintScalePaper != 0.0f
                      ? program->PrintScaleWorld / program->PrintScalePaper * program->DrawingSize[0]
                      : 0.0f;
    if (!std::isfinite(world))
        world = 0.0f;
    // The bounds keep the limit between 48 and 14400 whatever the print scale. For a width within
    // them, both margins at their limit still leave a fifth of it between the columns.
    return 0.4f * std::clamp(world, 120.0f, 36000.0f);
}

void PlantLabelWizPage2::OnKillFocusLeftMargin()
{
    settings.PLW_LMargin = TakeLength(m_leftMargin, MarginLimit());
    UpdateData(true);
}

void PlantLabelWizPage2::OnKillFocusRightMargin()
{
    settings.PRW_RMargin = TakeLength(m_rightMargin, MarginLimit());
    UpdateData(true);
}

// The dialog works on copies of the key settings, and they are written back on OK alone, so Cancel
// changes nothing.
void PlantLabelWizPage2::OnKeyOptions()
{
    PlantKeyDlg dialog(this, settings.GenerateNewKeys, settings.PLW_KeyFormat, settings.PLW_KeySortBot ? 1 : 0);
    if (dialog.DoModal(this) == IDOK) {
        settings.GenerateNewKeys = dialog.generate == 1;
        // A negative choice becomes format 0; cast directly, it would turn into a huge unsigned
        // number.
        settings.PLW_KeyFormat = uint32_t(std::max(dialog.format, 0));
        settings.PLW_KeySortBot = dialog.sort == 1;
    }
    UpdateData(true);
}

// A page whose controls were never created has nothing to read, and its settings stay as they are.
void PlantLabelWizPage2::OnLeave()
{
    if (created)
        UpdateData(true);
}

// Takes the boxes first, so the test sees their present state. A label needs a name or a key:
// quantity or picture alone brings up the warning and returns -1.
int PlantLabelWizPage2::OnNext()
{
    OnLeave();
    if (!settings.PLW_Common && !settings.PLW_Botanical && !settings.PLW_Key) {
        TheDesignHost().MessageBoxRes(kNoLabelTypeText, {}, MB_OK | MB_ICONWARNING, Handle());
        return -1;
    }
    return 0;
}
