/*
 * Runs the filter dialogs over a live preview. The picture is cloned when a dialog is constructed,
 * and each preview is computed from that clone and set as the scene's picture, so previews do not
 * pile up on one another. A changed value passes through Exchange to Schedule, and the timer runs
 * the dialog's Preview once the delay is over. OK renders once more and records the difference
 * from the clone as one step; Cancel puts a copy of the clone back. The resize dialog stands
 * apart: it works out a width and a height and touches no picture.
 */
#include "retoucher/FilterDialogs.h"

#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/Cmd.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/IconStrips.h"
#include "retoucher/Image.h"
#include "retoucher/PixelOps.h"
#include "retoucher/Scene.h"
#include "retoucher/View.h"

#include "core/ColorMatrix.h"
#include "platform/profile/ProfileFile.h"
#include "platform/window/ColorDialog.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cmath>

namespace retoucher {

namespace {

constexpr int kPreviewTimer = 1;
constexpr int kPreviewDelayMs = 250;
constexpr int kDialogWidth = 380;


// Finds the row that owns a control id, comparing the slider's or the edit's id as asked. Null
// tells the callers to pass the message on to the base class.
ValueField* FieldOf(std::vector<std::unique_ptr<ValueField>>& fields, int id, bool slider)
{
    for (auto& field : fields)
        if (slider ? field->IsSlider(id) : field->IsEdit(id))
            return field.get();
    return nullptr;
}

// A copy of the picture as the document's picture.
void ShowPicture(const Image& image)
{
    // The scene gets a clone of its own, so the dialog's saved picture stays intact.
    if (Scene* scene = Scene::Current())
        scene->SetPicture(image.Clone());
}

// Compares the saved picture with the scene's present one, so the final preview must be in place
// before the call. When the two do not differ, no step is recorded.
void RecordPictureStep(const Image* before, uint32_t name)
{
    Scene* scene = Scene::Current();
    App* app = App::Get();
    if (!before || !scene || !scene->picture || !app)
        return;
    auto command = std::make_unique<BitmapCmd>(before, scene->picture.get(), name);
    if (!command->IsEmpty())
        app->DoCommand(command.release());
}

} // namespace

// The common part.

PreviewDialog::PreviewDialog(int width, int height, std::wstring title, int helpTopic, uint32_t undoName)
    : BaseDialog(width, height, std::move(title)), m_undoName(undoName)
{
    SetHelpTopic(helpTopic);
    // Stays null without a scene picture; the previews, Revert and the recorded step then do
    // nothing.
    if (const Scene* scene = Scene::Current(); scene && scene->picture)
        before = scene->picture->Clone();
}

PreviewDialog::~PreviewDialog() = default;

// Null means that the filter works on the whole picture.
const Image* PreviewDialog::SelectionMask()
{
    const Scene* scene = Scene::Current();
    return scene && !scene->noSelection ? scene->mask.get() : nullptr;
}

// Takes the next 32-pixel row, so the order of the calls is both the order on screen and the index
// in values, which the dialogs rely on.
void PreviewDialog::AddValue(const wchar_t* label, int sliderId, int editId, int min, int max, int value)
{
    const int y = m_row;
    m_row += 32;
    auto text = std::make_unique<Static>();
    text->Create(this, Rect{12, y + 4, 92, y + 22}, -1, label);
    m_labels.push_back(std::move(text));
    auto field = std::make_unique<ValueField>();
    field->Create(this, Rect{94, y, 236, y + 24}, Rect{240, y + 2, 284, y + 22}, sliderId, editId, min, max, value);
    values.push_back(std::move(field));
}

void PreviewDialog::AddButtons()
{
    m_ok.Create(this, Rect{kDialogWidth - 84, 12, kDialogWidth - 12, 36}, 1, L"OK");
    m_cancel.Create(this, Rect{kDialogWidth - 84, 44, kDialogWidth - 12, 68}, 2, L"Cancel");
    m_help.Create(this, Rect{kDialogWidth - 84, 76, kDialogWidth - 12, 100}, BaseDialog::kHelpId, L"Help");
}

bool PreviewDialog::OnInitDialog()
{
    AddButtons();
    SetTimer(kPreviewTimer, 100);
    const bool result = BaseDialog::OnInitDialog();
    // The first exchange: the first preview comes a quarter of a second after opening.
    Exchange();
    return result;
}

// Keeps the time of the first change since the last preview. Later changes do not restart the
// delay, so a slider in steady motion still gets previews. 0 means nothing is pending, hence a
// clock reading of 0 is stored as 1.
void PreviewDialog::Schedule()
{
    if (pendingSince == 0)
        pendingSince = std::max<uint64_t>(ProgramClockMs(), 1);
}

bool PreviewDialog::RunDuePreview(uint64_t nowMs)
{
    // The delay must be exceeded: a change made at 1000 still waits at 1250 and is shown from 1251
    // on, at the next timer tick.
    if (pendingSince == 0 || nowMs - pendingSince <= uint64_t(kPreviewDelayMs))
        return false;
    Preview(false);
    pendingSince = 0;
    return true;
}

// Schedules unconditionally; dialogs that remember their last preview override this to skip
// unchanged values.
void PreviewDialog::Exchange()
{
    Schedule();
}

void PreviewDialog::Commit()
{
    // Values changed within the delay have not been shown yet, so the picture is brought up to
    // date before it is recorded.
    Preview(true);
    RecordPictureStep(before.get(), m_undoName);
}

void PreviewDialog::Revert()
{
    if (before)
        ShowPicture(*before);
}

void PreviewDialog::OnOK()
{
    // Taking the focus from an edit sends its EN_KILLFOCUS, which reads the typed text into the
    // field before Commit uses the values.
    SetFocus();
    // Commit still reads the dialog's fields after this, so ending the dialog must not delete the
    // object.
    EndDialog(1);
    Commit();
}

void PreviewDialog::OnCancel()
{
    EndDialog(2);
    Revert();
}

void PreviewDialog::OnTimer(int id)
{
    if (id == kPreviewTimer)
        RunDuePreview(ProgramClockMs());
}

void PreviewDialog::OnDestroy()
{
    KillTimer(kPreviewTimer);
    BaseDialog::OnDestroy();
}

bool PreviewDialog::OnCommand(int id, int code)
{
    if (ValueField* field = FieldOf(values, id, false)) {
        // Typed text counts when the edit loses the focus. Its other notifications are consumed
        // without effect, so a half-typed number starts no preview.
        if (code == EN_KILLFOCUS) {
            field->FromEdit();
            Exchange();
        }
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

intptr_t PreviewDialog::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The bits of wParam above the low 16 are read as the slider's id; a scroll from a control
    // that is no row's slider goes to the base class.
    if (msg == WM_HSCROLL)
        if (ValueField* field = FieldOf(values, int(wParam >> 16), true)) {
            field->FromSlider();
            Exchange();
            return 0;
        }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

// Blur and Sharpen.

AmountFilterDlg::AmountFilterDlg(std::wstring title, int helpTopic, uint32_t undoName, bool sharpen)
    : PreviewDialog(kDialogWidth, 112, std::move(title), helpTopic, undoName), m_sharpen(sharpen)
{
    // The full filter runs once, here. A preview only blends its result with the saved picture, so
    // moving the slider does not filter again.
    if (before)
        filtered = sharpen ? before->Sharpen(SelectionMask(), 16) : before->Blur(SelectionMask(), 16);
    // The slider starts at the stored amount even before the dialog's window exists.
    auto field = std::make_unique<ValueField>();
    field->min = 0;
    field->max = 100;
    field->value = std::clamp(Setting(), 0, 100);
    values.push_back(std::move(field));
}

// Returns a reference, so one function serves both to read the starting amount and to store the
// final one.
int& AmountFilterDlg::Setting() const
{
    return m_sharpen ? EditorSettings::CurrentOrDefaults().sharpenAmount : EditorSettings::CurrentOrDefaults().blurAmount;
}

bool AmountFilterDlg::OnInitDialog()
{
    // Read before the clear: the constructor's field holds the amount but has no controls, and it
    // is replaced by a row that has them.
    const int amount = Amount();
    values.clear();
    AddValue(L"Amount:", 3029, 3000, 0, 100, amount);
    return PreviewDialog::OnInitDialog();
}

void AmountFilterDlg::Preview(bool)
{
    if (!before || !filtered)
        return;
    // An amount of 25 gives the blend 0.25. A null result leaves the scene's picture as it was.
    if (auto blended = BlendImages(before.get(), filtered.get(), float(Amount()) / 100.0f))
        if (Scene* scene = Scene::Current())
            scene->SetPicture(std::move(blended));
}

void AmountFilterDlg::Commit()
{
    // Stored on OK alone, so a cancelled dialog leaves the remembered amount unchanged.
    Setting() = Amount();
    PreviewDialog::Commit();
}

BlurDlg::BlurDlg() : AmountFilterDlg(L"Blur Picture", 1341, 1030, false) {}

SharpenDlg::SharpenDlg() : AmountFilterDlg(L"Sharpen Picture", 1342, 1029, true) {}

// Color and Brightness.

BrightnessDlg::BrightnessDlg() : PreviewDialog(kDialogWidth, 140, L"Color and Brightness", 1343, 1017)
{
    // Fields without controls, so that the dialog has its four values and their range before its
    // window exists.
    for (int i = 0; i < 4; ++i) {
        auto field = std::make_unique<ValueField>();
        field->min = -100;
        field->max = 100;
        values.push_back(std::move(field));
    }
}

bool BrightnessDlg::OnInitDialog()
{
    values.clear();
    // The order of these rows is the order in which Preview unpacks Values().
    AddValue(L"Brightness:", 3002, 3001, -100, 100, 0);
    AddValue(L"Contrast:", 3005, 3004, -100, 100, 0);
    AddValue(L"Saturation:", 3018, 3017, -100, 100, 0);
    AddValue(L"Tint:", 3033, 3032, -100, 100, 0);
    return PreviewDialog::OnInitDialog();
}

std::array<int, 4> BrightnessDlg::Values() const
{
    std::array<int, 4> result{};
    // A row not yet added counts as 0.
    for (size_t i = 0; i < 4 && i < values.size(); ++i)
        result[i] = values[i]->value;
    return result;
}

void BrightnessDlg::Exchange()
{
    // Values equal to those of the last preview schedule nothing, so an edit left without a change
    // costs no new rendering.
    if (lastPreview != Values())
        Schedule();
}

void BrightnessDlg::Preview(bool)
{
    if (!before)
        return;
    const auto [brightness, contrast, saturation, tint] = Values();
    // The matrix takes the values in the reverse of their row order.
    const ColorMatrix matrix = ColorMatrix::FromAdjustments(tint, saturation, contrast, brightness);
    float factors[12];
    // Flattens four rows of three: factor 7 comes from row 2, column 1.
    for (int i = 0; i < 12; ++i)
        factors[i] = matrix.m[i / 3][i % 3];
    if (auto adjusted = before->ApplyColorMatrix(SelectionMask(), factors))
        if (Scene* scene = Scene::Current())
            scene->SetPicture(std::move(adjusted));
    lastPreview = Values();
}

// Replace Color.

ReplaceColorDlg::ReplaceColorDlg() : PreviewDialog(kDialogWidth, 172, L"Replace Color", 1344, 1031)
{
    oldColor = EditorSettings::CurrentOrDefaults().replaceOldColor;
    newColor = EditorSettings::CurrentOrDefaults().replaceNewColor;
    const int start[2] = {EditorSettings::CurrentOrDefaults().replaceTolerance, EditorSettings::CurrentOrDefaults().replaceStrength};
    const int max[2] = {255, 100};
    for (int i = 0; i < 2; ++i) {
        auto field = std::make_unique<ValueField>();
        field->max = max[i];
        // The upper limit is set first, because Clamp works within the field's range.
        field->value = field->Clamp(start[i]);
        values.push_back(std::move(field));
    }
    if (before) {
        matchMask = std::make_unique<Image>();
        softMask = std::make_unique<Image>();
        // Both masks or neither: Preview needs the pair and skips the recolouring without it.
        if (!matchMask->Create(before->Width(), before->Height()) ||
            !softMask->Create(before->Width(), before->Height())) {
            matchMask.reset();
            softMask.reset();
        } else {
            matchMask->Fill(0);
            softMask->Fill(0);
        }
    }
}

bool ReplaceColorDlg::OnInitDialog()
{
    // Read before the clear removes the fields that hold them.
    const int tolerance = Tolerance(), strength = Strength();
    values.clear();
    // Takes its place from the same m_row as AddValue, so colour rows and value rows stack without
    // overlapping.
    auto swatchRow = [&](const wchar_t* label, ColorWindow& swatch, PickColor& picker, int swatchId, int pickerId,
                         uint32_t color) {
        const int y = m_row;
        m_row += 32;
        auto text = std::make_unique<Static>();
        text->Create(this, Rect{12, y + 4, 92, y + 22}, -1, label);
        m_labels.push_back(std::move(text));
        swatch.Create(this, Rect{94, y, 160, y + 24}, swatchId, color);
        picker.icon = kPickColorIcon;
        picker.Create(this, Rect{166, y, 192, y + 24}, pickerId, L"");
    };
    swatchRow(L"Old color:", m_oldSwatch, m_oldPicker, 3051, 3052, oldColor);
    swatchRow(L"New color:", m_newSwatch, m_newPicker, 3004, 3016, newColor);
    AddValue(L"Tolerance:", 3041, 3042, 0, 255, tolerance);
    AddValue(L"Strength:", 3053, 3054, 0, 100, strength);
    return PreviewDialog::OnInitDialog();
}

bool ReplaceColorDlg::Picking()
{
    return m_oldPicker.IsPicking() || m_newPicker.IsPicking();
}

void ReplaceColorDlg::Exchange()
{
    // The key colour as the new colour makes the matches transparent: no strength then.
    if (values.size() > 1)
        values[1]->Enable(ColorRefToPixel(newColor) != kKeyColor);
    const bool transparent = ColorRefToPixel(newColor) == kKeyColor;
    // Preview returns early for the key colour without updating lastPreview, so the comparison
    // could wrongly find nothing new; that case is therefore scheduled each time.
    if (transparent || lastPreview != std::array<int64_t, 4>{oldColor, newColor, Tolerance(), Strength()})
        Schedule();
}

void ReplaceColorDlg::Preview(bool forced)
{
    Scene* scene = Scene::Current();
    if (!before || !scene)
        return;
    const Image* selection = SelectionMask();
    auto picture = before->Clone();
    if (!picture)
        return;
    // Matches are overwritten with the key colour itself, in the whole selection and not just
    // where connected. Strength and soft mask play no part.
    if (ColorRefToPixel(newColor) == kKeyColor) {
        FillContext context;
        FillSimilar(context, before.get(), picture.get(), kKeyColor, unsigned(Tolerance()), ColorRefToPixel(oldColor),
                    selection, false);
        context.Release();
        scene->SetPicture(std::move(picture));
        return;
    }
    if (!matchMask || !softMask)
        return;
    // The masks depend on the old colour and the tolerance, so a change of new colour or strength
    // reuses them. A forced preview rebuilds them in any case.
    const bool maskStale = !lastPreview || (*lastPreview)[0] != oldColor || (*lastPreview)[2] != Tolerance();
    if (forced || maskStale) {
        matchMask->Fill(0);
        matchMask->SimilarityMask(*before, oldColor, Tolerance());
        matchMask->CopyTo(softMask.get());
        // The smoothing grows with the tolerance: 16 gives 0 + 2 = 2, 128 gives 7 + 2 = 9 and 255
        // gives 14 + 2 = 16.
        softMask->SmoothMask(int(float(Tolerance()) / 255.0f * 14.0f) + 2);
        // Comes after the smoothing, which can spread a match across the selection's border.
        if (selection)
            softMask->FillUnselected(selection, 0);
    }
    picture->Colorize(*softMask, newColor, float(Strength()) / 100.0f);
    scene->SetPicture(std::move(picture));
    lastPreview = std::array<int64_t, 4>{oldColor, newColor, Tolerance(), Strength()};
}

void ReplaceColorDlg::Commit()
{
    EditorSettings& settings = EditorSettings::CurrentOrDefaults();
    settings.replaceTolerance = Tolerance();
    settings.replaceStrength = Strength();
    settings.replaceOldColor = oldColor;
    settings.replaceNewColor = newColor;
    PreviewDialog::Commit();
}

bool ReplaceColorDlg::OnCommand(int id, int code)
{
    if (id == 3051 || id == 3004) {
        uint32_t& color = id == 3051 ? oldColor : newColor;
        uint32_t custom[16];
        std::copy(std::begin(EditorSettings::CurrentOrDefaults().CustomColors), std::end(EditorSettings::CurrentOrDefaults().CustomColors), custom);
        // Colour and custom colours are edited as copies, so a cancelled colour dialog changes
        // neither.
        uint32_t chosen = color;
        if (ChooseColorDialog(this, chosen, custom)) {
            color = chosen;
            (id == 3051 ? m_oldSwatch : m_newSwatch).SetColor(color);
            if (App* app = App::Get(); app && app->Profile())
                EditorSettings::CurrentOrDefaults().SetCustomColors(*app->Profile(), custom);
        }
        Exchange();
        return true;
    }
    if (id == 3052 || id == 3016) {
        PickColor& picker = id == 3052 ? m_oldPicker : m_newPicker;
        // A command that arrives while the picker is still picking brings no final colour yet and
        // is only consumed.
        if (!picker.picking) {
            uint32_t& color = id == 3052 ? oldColor : newColor;
            color = picker.color;
            (id == 3052 ? m_oldSwatch : m_newSwatch).SetColor(color);
            Exchange();
        }
        return true;
    }
    return PreviewDialog::OnCommand(id, code);
}

void ReplaceColorDlg::OnOK()
{
    // During a pick, OK ends just the pick and the dialog stays open; OnCancel does the same.
    if (Picking()) {
        m_oldPicker.CancelPicking();
        m_newPicker.CancelPicking();
        return;
    }
    PreviewDialog::OnOK();
}

void ReplaceColorDlg::OnCancel()
{
    if (Picking()) {
        m_oldPicker.CancelPicking();
        m_newPicker.CancelPicking();
        return;
    }
    PreviewDialog::OnCancel();
}

// Resize Picture.

ResizeDlg::ResizeDlg(int pictureWidth, int pictureHeight)
    : BaseDialog(kDialogWidth, 112, L"Resize Picture"), width(ClampSide(pictureWidth)),
      height(ClampSide(pictureHeight)), aspect(double(width) / double(height))
{
    SetHelpTopic(1345);
}

// The ratio is the one taken at construction, not one from rounded sides, so rounding errors do
// not add up. For 800 x 600, a width of 401 gives 300.75 and so a height of 301.
void ResizeDlg::WidthLeft(const std::wstring& text)
{
    const int entered = ParseWholeNumber(text);
    // Leaving the field without a change must not rescale the other side.
    if (entered != width) {
        width = ClampSide(entered);
        if (scaleEvenly)
            height = ClampSide(int(std::lround(double(width) / aspect)));
    }
    ShowValues();
}

void ResizeDlg::HeightLeft(const std::wstring& text)
{
    const int entered = ParseWholeNumber(text);
    if (entered != height) {
        height = ClampSide(entered);
        if (scaleEvenly)
            width = ClampSide(int(std::lround(double(height) * aspect)));
    }
    ShowValues();
}

void ResizeDlg::SetScaleEvenly(bool on)
{
    scaleEvenly = on;
    // The width leads when the option is switched on; a height typed separately is replaced.
    if (on)
        height = ClampSide(int(std::lround(double(width) / aspect)));
    ShowValues();
}

// Writes the clamped numbers back, replacing an entry out of range. The window checks let the
// sizes be worked out before the edits exist.
void ResizeDlg::ShowValues()
{
    if (m_width.HasWindow())
        m_width.SetWindowText(std::to_wstring(width));
    if (m_height.HasWindow())
        m_height.SetWindowText(std::to_wstring(height));
}

bool ResizeDlg::OnInitDialog()
{
    const wchar_t* labels[2] = {L"Width:", L"Height:"};
    NotifyEdit* edits[2] = {&m_width, &m_height};
    for (int i = 0; i < 2; ++i) {
        const int y = 12 + 32 * i;
        auto text = std::make_unique<Static>();
        text->Create(this, Rect{12, y + 4, 70, y + 22}, -1, labels[i]);
        m_labels.push_back(std::move(text));
        // Gives the width 3061 and the height 3062, the ids OnCommand tells apart.
        edits[i]->Create(this, Rect{74, y + 2, 150, y + 22}, 3061 + i);
        auto unit = std::make_unique<Static>();
        unit->Create(this, Rect{156, y + 4, 210, y + 22}, -1, L"pixels");
        m_labels.push_back(std::move(unit));
    }
    m_scaleEvenly.Create(this, Rect{12, 80, 210, 98}, 3060, L"Scale evenly");
    // State 0 is the checked one, here and in OnCommand.
    m_scaleEvenly.state = scaleEvenly ? 0 : 1;
    m_ok.Create(this, Rect{kDialogWidth - 84, 12, kDialogWidth - 12, 36}, 1, L"OK");
    m_cancel.Create(this, Rect{kDialogWidth - 84, 44, kDialogWidth - 12, 68}, 2, L"Cancel");
    m_help.Create(this, Rect{kDialogWidth - 84, 76, kDialogWidth - 12, 100}, BaseDialog::kHelpId, L"Help");
    ShowValues();
    return BaseDialog::OnInitDialog();
}

bool ResizeDlg::OnCommand(int id, int code)
{
    if ((id == 3061 || id == 3062) && code == EN_KILLFOCUS) {
        if (id == 3061)
            WidthLeft(m_width.GetWindowText());
        else
            HeightLeft(m_height.GetWindowText());
        return true;
    }
    if (id == 3060) {
        SetScaleEvenly(m_scaleEvenly.state == 0);
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

void ResizeDlg::OnOK()
{
    // The field being edited commits before the values are taken.
    SetFocus();
    if (m_width.HasWindow())
        WidthLeft(m_width.GetWindowText());
    // WidthLeft has already written a rescaled height into this edit, so it reads back as
    // unchanged and the width just typed is not computed anew.
    if (m_height.HasWindow())
        HeightLeft(m_height.GetWindowText());
    EndDialog(1);
}

} // namespace retoucher
