/*
 * Tries out a growth amount on the design's plants while the dialog is open, then keeps or reverts
 * it. The slider and the edit box both lead through DoDataExchange to ApplyValue, which stores the
 * amount in the settings and, if it is new, marks the plants, updates the scene and draws a frame.
 * The plants enter their edit state when the dialog opens, and OnOK and OnCancel both have to end
 * it. Plants are held by handle and looked up at each use, so one that no longer resolves is
 * skipped.
 */
#include "plants/GrowthDlg.h"

#include "core/Edition.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "platform/window/WindowMessages.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantRow.h"
#include "render/View.h"
#include "ui/ProgressDlg.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kGrowthChange = 8;

void SetDesignGrowth(int months)
{
    // Without a settings object the amount is dropped, and DesignGrowth then reads 0.
    if (Settings* settings = Settings::Current())
        settings->PlantGrowth = months;
}

int DesignGrowth() { return Settings::Current() ? Settings::Current()->PlantGrowth : 0; }

bool GrowthCollects(const Object& object)
{
    if (TheEdition().photoPlants)
        return object.IsKindOf(ClassIds::ZezavPlant);
    return object.IsKindOf(Plant::kClassId) || object.IsKindOf(PlantFill::kClassId) ||
           object.IsKindOf(PlantRow::kClassId);
}

} // namespace

GrowthDlg::GrowthDlg(Scene* scene) : BaseDialog(470, 128, L"Plant Growth"), m_scene(scene)
{
    // The stored amount is brought into range first, so OnCancel writes back the clamped number.
    // With all three equal, the first data exchange changes nothing.
    value = openingValue = lastApplied = std::clamp(DesignGrowth(), 0, kMaxGrowth);
    SetHelpTopic(kHelpTopic);
}

int GrowthDlg::ParseGrowthText(const std::wstring& text)
{
    const float months = ParseAge(text);
    if (!std::isfinite(months))
        return 0;
    // The inner clamp keeps a huge number within what an int can hold before it is rounded; the
    // outer one applies the real limits, so -5 gives 0.
    return std::clamp(RoundHalfAway(std::clamp(months, -1e6f, 1e6f)), 0, kMaxGrowth);
}

bool GrowthDlg::OnInitDialog()
{
    m_intro.Create(this, {12, 12, 352, 80}, -1,
                   L"Drag the slider below to grow all of the plants in your design.\n\nThe size of each plant is "
                   L"determined by its Starting Age plus this growth amount.");
    m_intro.wrap = true;
    m_label.Create(this, {12, 96, 110, 112}, -1, L"Growth amount:");
    m_slider.Create(this, {114, 94, 280, 114}, kSliderId, true);
    m_slider.min = 0;
    m_slider.max = float(kMaxGrowth);
    m_edit.Create(this, {288, 92, 370, 116}, kEditId);
    m_ok.Create(this, {384, 12, 460, 36}, 1, L"OK");
    m_cancel.Create(this, {384, 46, 460, 70}, 2, L"Cancel");
    m_help.Create(this, {384, 80, 460, 104}, kHelpId, L"Help");
    CollectPlants();
    return BaseDialog::OnInitDialog();
}

void GrowthDlg::CollectPlants()
{
    objects.clear();
    if (!m_scene)
        return;
    ObjectList& list = m_scene->GetObjectList();
    ObjectListLock lock(&list);
    for (Object* object : list.UpdateOrder()) {
        if (!object)
            break;
        if (GrowthCollects(*object)) {
            // Each edit begun here is closed by EndEdits; collecting again before that would begin
            // a second edit on the same plants.
            object->BeginEdit();
            objects.push_back(object->Handle());
        }
    }
}

void GrowthDlg::MarkPlants()
{
    for (const ObjectHandle& handle : objects)
        if (Object* object = Object::FromHandle(handle))
            object->MarkChanged(kGrowthChange);
}

void GrowthDlg::EndEdits()
{
    for (const ObjectHandle& handle : objects)
        if (Object* object = Object::FromHandle(handle))
            object->EndEdit();
}

void GrowthDlg::DoDataExchange(DataExchange& dx)
{
    m_slider.Exchange(dx, kSliderId, value);
    value = std::clamp(value, 0, kMaxGrowth);
    m_text = FormatAge(float(value), float(kMaxGrowth), true);
    // The edit box is only written here, never read, so a half-typed amount is not parsed when the
    // slider moves; OnKillFocusEdit does the reading.
    if (!dx.saveAndValidate)
        ExchangeText(dx, kEditId, m_text);
    // Runs in both directions of the exchange, which is how a typed amount reaches the plants
    // through UpdateData(false).
    ApplyValue(value);
}

void GrowthDlg::ApplyValue(int months)
{
    value = std::clamp(months, 0, kMaxGrowth);
    SetDesignGrowth(value);
    // One slider move runs the exchange twice, and this check keeps the second pass from updating
    // and drawing again.
    if (value == lastApplied)
        return;
    lastApplied = value;
    // Stays set even if the slider returns to the opening amount, so OnOK still rebuilds plants
    // that were changed on the way.
    changed = true;
    MarkPlants();
    // Being edited, the plants only take their new age and size here.
    if (m_scene)
        m_scene->Update();
    // The frame loop waits for this dialog: the panel and the view show the growth from here.
    TheDocumentHost().RefreshPropertyPanel();
    if (View* view = View::Current())
        view->RenderFrame();
}

intptr_t GrowthDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == WM_HSCROLL && (wParam >> 16) == uintptr_t(kSliderId)) {
        // The first call takes the slider position into value, the second writes the formatted
        // amount into the edit box.
        UpdateData(true);
        UpdateData(false);
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void GrowthDlg::GrowthEdit::OnKillFocus(Wnd* newFocus)
{
    Edit::OnKillFocus(newFocus);
    m_owner.OnKillFocusEdit();
}

void GrowthDlg::OnKillFocusEdit()
{
    std::wstring text;
    // Uses an exchange of its own for the edit box, because UpdateData(true) would take the amount
    // from the slider and lose the typed one.
    DataExchange dx;
    dx.dialog = this;
    dx.saveAndValidate = true;
    ExchangeText(dx, kEditId, text);
    value = ParseGrowthText(text);
    // The slider has to follow the typed amount, since the UpdateData(true) in OnOK reads value
    // back from it.
    m_slider.SetValue(float(value));
    UpdateData(false);
}

void GrowthDlg::OnOK()
{
    // A typed amount counts even when the edit box still has the focus.
    OnKillFocusEdit();
    UpdateData(true);
    if (value != openingValue || changed) {
        SetDesignGrowth(value);
        MarkPlants();
    }
    EndEdits();
    if (changed && TheEdition().photoPlants) {
        // A photo plant's picture follows its growth while edited: nothing is left to rebuild.
        if (m_scene)
            m_scene->SetModifiedNow();
    } else if (changed) {
        // The plants are no longer edited: each takes its full rebuild now.
        ProgressDlg progress;
        // If the progress window does not start, the rebuild runs without it.
        const bool shown = progress.Start(StringTable::Text(9810), nullptr, this);
        if (shown)
            progress.Bar().SetRange32(0, int(objects.size()));
        int done = 0;
        for (const ObjectHandle& handle : objects) {
            if (Object* object = Object::FromHandle(handle))
                object->Rebuild();
            if (shown) {
                // Counts handles that no longer resolve too, so the bar still reaches its end.
                progress.Bar().SetPos(++done);
                progress.Continue();
            }
        }
        if (View* view = View::Current())
            view->RenderFrame();
        if (m_scene)
            m_scene->SetModifiedNow();
    }
    EndDialog(1);
}

void GrowthDlg::OnCancel()
{
    // The opening amount goes back into the settings before the plants are marked and their edits
    // end, so they do not settle on the cancelled one. Unlike OnOK, this path does not set the
    // scene as modified.
    SetDesignGrowth(openingValue);
    MarkPlants();
    EndEdits();
    EndDialog(2);
}
