/*
 * Edits the materials of one or more slot lists together and shows the result on their meshes
 * while the dialog is open. There is one MaterialEdit for each slot of the first list; the
 * handlers change the current one and call Refresh, which updates the controls and writes the
 * materials to the meshes through ApplySlot. The slots' own source and replacement materials are
 * not changed here, so each preview starts afresh from them and OnCancel can put the meshes back.
 * A timer ends the white highlight that marks a newly selected row. EditObjectMaterials owns the
 * lists while the dialog runs and turns an OK into a command.
 */
#include "catalog/CustomMaterialDlg.h"

#include "catalog/EditMaterialsCmd.h"
#include "core/StringTable.h"
#include "objects/DesignHost.h"
#include "objects/MaterialSlots.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/DefaultTextures.h"
#include "render/ModelMesh.h"
#include "render/RenderHost.h"
#include "render/Texture.h"
#include "render/View.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {
constexpr int kHighlightTimer = 1;
constexpr int kMaxValueUnits = 259;
constexpr uint32_t kMaterialRowText = 10160; // "Material %d"
constexpr uint32_t kBrowserText = 5336;      // "Materials"
constexpr int kOptionsStyle = 9;
constexpr const wchar_t* kMaterialFolders =
    L"#material,data\\accessory\\texture\\,data\\building\\door\\,data\\building\\light\\,data\\building\\roof\\,"
    L"data\\building\\wall\\,data\\building\\wall2\\,data\\building\\window\\,data\\deck_fence\\,"
    L"data\\deck_fence\\board\\,data\\retwall\\,data\\region\\,data\\terrain\\,data\\rock\\,"
    L"data\\pool\\accessory\\texture\\,data\\pool\\coping\\,data\\pool\\finish\\,data\\pool\\tile\\,"
    L"data\\road\\surface\\,data\\washes\\,data\\hatch\\";
constexpr const wchar_t* kSliderLabels[8] = {L"Scale:",    L"Angle:",      L"Offset X:",     L"Offset Y:",
                                             L"Metallic:", L"Smoothness:", L"Transparency:", L"Glow:"};
// The four render-setting rows: their labels are 10162, 10163, 10165 and 10166.
constexpr int kRenderLabelIds[4] = {10162, 10163, 10165, 10166};

// Positions are dialog units: with a base width of 8 pixels, 95 units give 190.
int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
Rect Units(int x, int y, int w, int h) { return {UnitsX(x), UnitsY(y), UnitsX(x + w), UnitsY(y + h)}; }

// Asks for more than Equals: the bump scale and shader parameter must agree within 1e-5, and the
// type and hash exactly.
bool SameSlotSource(const Material& a, const Material& b)
{
    return a.Equals(b) && std::fabs(a.BumpScale - b.BumpScale) <= 1e-5f && a.type == b.type &&
           std::fabs(a.ShaderParm - b.ShaderParm) <= 1e-5f && a.GetHash() == b.GetHash();
}

// Compares the sources slot by slot, in order. Replacements and meshes may differ, so objects that
// were given different materials earlier can still be edited together.
bool ListsMatch(const MaterialSlotList& a, const MaterialSlotList& b)
{
    if (a.slots.size() != b.slots.size())
        return false;
    for (size_t k = 0; k < a.slots.size(); ++k)
        if (!SameSlotSource(a.slots[k].source, b.slots[k].source))
            return false;
    return true;
}

// The leading digits of the text (after a sign); none read as 0.
int ReadInteger(const std::wstring& text)
{
    // Clamped while still a long, before the narrowing to int. Reading stops at the first
    // character that is not a digit, so the degree sign added by FieldText does no harm: "45°"
    // gives 45.
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp(v, -100000L, 100000L));
}

std::wstring FieldText(int field, int value)
{
    // A mixed value has no single number to show, so its field stays blank.
    if (value == MaterialEdit::kMixed)
        return {};
    std::wstring text = std::to_wstring(value);
    if (field == MaterialEdit::kAngle)
        text += L'\u00B0';
    return text;
}
} // namespace

CustomMaterialDlg::CustomMaterialDlg(int templ, const std::vector<MaterialSlotList*>& slotLists)
    : BaseDialog(UnitsX(templ == kFullTemplate ? 266 : 206), UnitsY(templ == kFullTemplate ? 303 : 147),
                 StringTable::Text(6048)),
      templateId(templ), lists(slotLists)
{
    SetHelpTopic(kHelpTopic);
    // Without a first list there is nothing to take slots from, and no edits are made.
    if (lists.empty() || !lists.front())
        return;
    slotCount = int(lists.front()->slots.size());
    for (const MaterialSlot& slot : lists.front()->slots) {
        MaterialEdit edit;
        edit.FromMaterials(slot.source, slot.replacement);
        edits.push_back(edit);
    }
    // Further lists are merged into the first list's edits instead of getting their own, so one
    // edit stands for slot k of all lists. Slots past the end of the shorter list are left out.
    for (size_t i = 1; i < lists.size(); ++i)
        for (int k = 0; lists[i] && k < slotCount && k < int(lists[i]->slots.size()); ++k) {
            MaterialEdit other;
            other.FromMaterials(lists[i]->slots[size_t(k)].source, lists[i]->slots[size_t(k)].replacement);
            edits[size_t(k)].MergeWith(other);
        }
}

CustomMaterialDlg::~CustomMaterialDlg() { DestroyWindow(); }

bool CustomMaterialDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_labels[0].Create(this, Units(7, 7, 130, 9), -1, L"Materials used by this model:");
    m_list.editable = 1;
    m_list.Create(this, Units(7, 18, 80, Full() ? 238 : 100), kListId);
    m_labels[1].Create(this, Units(95, 18, 60, 9), -1, L"Material:");
    m_previewRect = Units(95, 28, 48, 48);
    m_preview.Create(this, m_previewRect, kPreviewId);
    {
        // Measured back from the created control in the dialog's client coordinates, because the
        // options button is placed beside this rectangle and the mouse handlers test points
        // against it.
        const Rect r = m_preview.GetClientRect();
        const Point topLeft = ScreenToClient(m_preview.ClientToScreen({0, 0}));
        m_previewRect = {topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()};
    }
    m_options = std::make_unique<TextureOptionsButton>(kMaterialFolders, StringTable::Text(kBrowserText), 0,
                                                       kOptionsStyle);
    const int buttonHeight = UnitsY(12), buttonWidth = buttonHeight + 4;
    const int left = m_previewRect.right + 6 * BaseUnitX() / 4;
    const int top = (m_previewRect.top + m_previewRect.bottom - buttonHeight) / 2;
    m_options->Create(this, {left, top, left + buttonWidth, top + buttonHeight});
    if (Full()) {
        for (int i = 0; i < 8; ++i) {
            // Rows are 20 units apart, with 14 more before the render settings. Row 3 starts at
            // 142 and its edit ends at 163, where the check box goes; row 4 then starts at 176.
            const int y = 82 + i * 20 + (i >= 4 ? 14 : 0);
            m_labels[size_t(2 + i)].Create(this, Units(95, y, 70, 9), i >= 4 ? kRenderLabelIds[i - 4] : -1,
                                           kSliderLabels[i]);
            m_sliders[size_t(i)].Create(this, Units(95, y + 9, 124, 11), kSliderIds[size_t(i)], true);
            // Controls are numbered by their place in the dialog and values by field;
            // kSliderFields leads from one to the other. The slider takes its range from the
            // field's own limits.
            const int field = kSliderFields[size_t(i)];
            m_sliders[size_t(i)].min = float(MaterialEdit::kMin[size_t(field)]);
            m_sliders[size_t(i)].max = float(MaterialEdit::kMax[size_t(field)]);
            m_edits[size_t(i)].Create(this, Units(222, y + 8, 36, 13), kEditIds[size_t(i)]);
        }
        m_useDefault.Create(this, Units(95, 163, 160, 11), kUseDefaultId, L"Use default render settings");
    }
    const int resetY = Full() ? 262 : 82, buttonsY = Full() ? 282 : 126, right = Full() ? 258 : 198;
    m_reset.Create(this, Units(95, resetY, 100, 14), kResetId, L"Reset to default settings");
    m_resetAll.Create(this, Full() ? Units(199, resetY, 59, 14) : Units(95, 100, 100, 14), kResetAllId,
                      L"Reset All");
    m_ok.Create(this, Units(right - 158, buttonsY, 50, 14), IDOK, L"OK");
    m_cancel.Create(this, Units(right - 104, buttonsY, 50, 14), IDCANCEL, L"Cancel");
    m_help.Create(this, Units(right - 50, buttonsY, 50, 14), kHelpId, L"Help");
    for (int k = 0; k < slotCount; ++k) {
        wchar_t row[64];
        std::swprintf(row, 64, L"Material %d", k + 1);
        // The built-in text stands when the string table has no entry.
        const std::wstring& format = StringTable::Text(kMaterialRowText);
        if (!format.empty())
            std::swprintf(row, 64, format.c_str(), k + 1);
        m_list.InsertItem(k, row);
    }
    if (slotCount > 0)
        m_list.SetSelection(0);
    Refresh();
    SetTimer(kHighlightTimer, 10);
    return BaseDialog::OnInitDialog();
}

void CustomMaterialDlg::OnDestroy()
{
    // Stopped before the base handles the destruction, so no further highlight step is scheduled
    // for this window.
    KillTimer(kHighlightTimer);
    BaseDialog::OnDestroy();
}

// Tries the edit out on a copy of the first list's replacement and compares the outcome with the
// source, so a slot changed and then set back by hand counts as default too. An incomplete edit
// never does, which keeps Reset available for it.
bool CustomMaterialDlg::SlotIsDefault(int slot) const
{
    if (slot < 0 || slot >= slotCount || !lists.front())
        return false;
    const MaterialEdit& edit = edits[size_t(slot)];
    if (!edit.IsComplete())
        return false;
    const MaterialSlot& first = lists.front()->slots[size_t(slot)];
    Material made = first.replacement;
    edit.ApplyTo(first.source, made);
    return made.Equals(first.source);
}

void CustomMaterialDlg::Refresh()
{
    if (current < 0 || current >= slotCount) {
        m_preview.SetPath({});
        return;
    }
    MaterialEdit& edit = edits[size_t(current)];
    m_preview.SetPath(edit.TextureName());
    if (Full()) {
        for (int i = 0; i < 8; ++i) {
            const int field = kSliderFields[size_t(i)];
            const int value = edit.values[size_t(field)];
            const std::wstring text = FieldText(field, value);
            if (m_edits[size_t(i)].HasWindow() && m_edits[size_t(i)].GetWindowText() != text)
                m_edits[size_t(i)].SetWindowText(text);
            // A mixed value leaves the slider where it was, as no position could stand for it.
            if (value != MaterialEdit::kMixed)
                m_sliders[size_t(i)].SetValue(float(value));
        }
        const int useDefault = edit.values[MaterialEdit::kUseDefault];
        // The state runs opposite to the value: 1 gives state 0, 0 gives state 1, and any other
        // value, such as a mixed one, gives 2. OnCommand translates back by the same rule.
        m_useDefault.state = useDefault == 1 ? 0 : useDefault == 0 ? 1 : 2;
        m_useDefault.Invalidate();
        // The four render settings can be edited only when the value is exactly 0; a mixed one
        // disables them as well.
        const bool own = useDefault == 0;
        for (int i = 4; i < 8; ++i) {
            m_labels[size_t(2 + i)].EnableWindow(own);
            m_sliders[size_t(i)].EnableWindow(own);
            m_edits[size_t(i)].EnableWindow(own);
        }
    }
    m_reset.EnableWindow(!SlotIsDefault(current));
    // One slot that differs from its source is enough to enable Reset All.
    bool allDefault = true;
    for (int k = 0; k < slotCount; ++k)
        allDefault = allDefault && SlotIsDefault(k);
    m_resetAll.EnableWindow(!allDefault);
    // Brings highlightFraction up to date before it is used below. The ApplySlot that follows is
    // still needed: once the highlight has run out, HighlightStep no longer writes the current
    // slot, and a changed value would not reach the meshes.
    HighlightStep();
    ApplySlot(current, highlightFraction);
    RenderView();
}

void CustomMaterialDlg::RenderView()
{
    if (View* view = View::Current())
        view->RenderFrame();
}

// Writes the edited materials to the meshes of one slot in all lists, or of every slot when slot
// is negative. The highlight is only tested for being above 0, so 0.1 shows the same full white as
// 1.
void CustomMaterialDlg::ApplySlot(int slot, float highlight)
{
    for (MaterialSlotList* list : lists) {
        if (!list)
            continue;
        for (int k = 0; k < int(list->slots.size()) && k < slotCount; ++k) {
            if (slot >= 0 && k != slot)
                continue;
            MaterialSlot& s = list->slots[size_t(k)];
            // Built from the stored replacement and not from what the mesh shows now, so repeated
            // calls do not add up and no white remains once the highlight is 0.
            Material shown = s.replacement;
            edits[size_t(k)].ApplyTo(s.source, shown);
            if (highlight > 0) {
                // Plain white, so that the user sees which meshes the row is.
                shown.SetColorTexture(DefaultTextures::Get(DefaultTextures::kWhite));
                shown.LoadBumpTexture();
                // A fresh Material supplies neutral values for the first three Pbr entries, so the
                // edited ones do not affect the white.
                const Material defaults;
                std::copy_n(defaults.Pbr, 3, shown.Pbr);
                if (shown.GetShader() != HDPlantShader)
                    shown.SetShader(MeshShader);
                shown.SetColor(1, 1, 1, 1);
            }
            for (size_t m = 0; m < s.meshes.size(); ++m) {
                if (!s.meshes[m])
                    continue;
                // The whole material is copied, which also overwrites the bump scale. Meshes of
                // one slot may each have their own, so it is put back afterwards; a mesh without
                // an entry in bumpScales keeps the scale of the shared material.
                s.meshes[m]->material = shown;
                if (m < s.bumpScales.size())
                    s.meshes[m]->material.BumpScale = s.bumpScales[m];
            }
        }
    }
}

void CustomMaterialDlg::HighlightStep()
{
    if (TheUiHost().ShuttingDown())
        return;
    const double now = TheRenderHost().ProgramTime();
    // Runs from 0 to 1 over kHighlightSeconds after a selection: a quarter of the way through, e
    // is 0.25 and the fraction 0.75.
    const double e = std::clamp((now - lastSelectionChange) / kHighlightSeconds, 0.0, 1.0);
    highlightFraction = float(1 - e);
    // Clears the row lit last, once its time is up or another row is current. This comes before
    // the new row is lit, because highlighted remembers only one. When it is -1 and the time is
    // up, a timer tick changes nothing.
    if (highlighted >= 0 && (highlightFraction <= 0 || highlighted != current)) {
        ApplySlot(highlighted, 0);
        highlighted = -1;
        RenderView();
    }
    if (highlightFraction > 0) {
        ApplySlot(current, highlightFraction);
        highlighted = current;
        RenderView();
    }
}

void CustomMaterialDlg::SelectSlot(int slot)
{
    // Set before Refresh, whose highlight step measures from this time and so lights the new row
    // at once. The clamp turns a list without a selection, -1, into row 0.
    lastSelectionChange = TheRenderHost().ProgramTime();
    current = std::clamp(slot, 0, std::max(slotCount - 1, 0));
    Refresh();
}

void CustomMaterialDlg::OnReset()
{
    if (current < 0 || current >= slotCount)
        return;
    const MaterialSlot& first = lists.front()->slots[size_t(current)];
    // Passing the source as its own replacement makes an edit without changes. The first list can
    // speak for all of them, since EditObjectMaterials accepts only lists with matching sources.
    edits[size_t(current)].FromMaterials(first.source, first.source);
    Refresh();
}

void CustomMaterialDlg::OnResetAll()
{
    for (int k = 0; k < slotCount; ++k) {
        const MaterialSlot& first = lists.front()->slots[size_t(k)];
        edits[size_t(k)].FromMaterials(first.source, first.source);
    }
    // Refresh writes only the current slot, so the other slots need this call to show their
    // defaults.
    ApplySlot(-1, 0);
    Refresh();
}

std::wstring CustomMaterialDlg::ValueText(bool copyForm) const
{
    // Answers with empty text when no row is current or its edit has no texture.
    if (current < 0 || current >= slotCount || !edits[size_t(current)].GetTexture())
        return {};
    std::wstring text = copyForm ? edits[size_t(current)].CopyText() : edits[size_t(current)].TextureName();
    // The request has always had room for 259 characters and the terminator.
    if (text.size() > size_t(kMaxValueUnits))
        text.resize(size_t(kMaxValueUnits));
    return text;
}

void CustomMaterialDlg::SetValueText(const std::wstring& text)
{
    if (text.empty() || current < 0 || current >= slotCount)
        return;
    MaterialEdit& edit = edits[size_t(current)];
    // PasteText takes in the text and returns the name of a texture to load. If the name is empty
    // or loading fails, no texture is set here, but the refresh still shows whatever else was
    // pasted.
    const std::wstring name = edit.PasteText(text);
    if (!name.empty())
        if (Texture* texture = TheDesignHost().LoadTexture(name, 0))
            edit.SetTexture(texture);
    Refresh();
}

void CustomMaterialDlg::OnEditLeft(int i)
{
    if (current < 0 || current >= slotCount)
        return;
    const int field = kSliderFields[size_t(i)];
    const int value = MaterialEdit::Clamp(field, ReadInteger(m_edits[size_t(i)].GetWindowText()));
    m_edits[size_t(i)].SetWindowText(std::to_wstring(value));
    m_sliders[size_t(i)].SetValue(float(value));
    // Stored under the row that was current during typing. Only then does current follow the list,
    // because the focus may have left through a click on another row; the other order would give
    // the number to the wrong material.
    edits[size_t(current)].values[size_t(field)] = value;
    current = std::clamp(m_list.GetSelection(), 0, std::max(slotCount - 1, 0));
    Refresh();
}

bool CustomMaterialDlg::OnCommand(int id, int code)
{
    for (int i = 0; i < 8; ++i)
        if (id == kEditIds[size_t(i)]) {
            if (code == int(EN_KILLFOCUS))
                OnEditLeft(i);
            return true;
        }
    switch (id) {
    case kListId:
        if (code == ListCtrl::kSelChange)
            SelectSlot(m_list.GetSelection());
        return true;
    case kUseDefaultId:
        if (current >= 0 && current < slotCount) {
            // State 0 stands for a value of 1, and the other states for 0, as in Refresh.
            edits[size_t(current)].values[MaterialEdit::kUseDefault] = m_useDefault.state == 0 ? 1 : 0;
            Refresh();
        }
        return true;
    case kResetId: OnReset(); return true;
    case kResetAllId: OnResetAll(); return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

intptr_t CustomMaterialDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The options button reads and writes the material through these two messages. lParam points
    // to a string owned by the sender, and a null pointer is passed over; a nonzero wParam asks
    // for the copy form.
    if (msg == TextureOptionsButton::kGetValue) {
        if (auto* out = reinterpret_cast<std::wstring*>(lParam))
            *out = ValueText(wParam != 0);
        return 0;
    }
    if (msg == TextureOptionsButton::kSetValue) {
        if (const auto* text = reinterpret_cast<const std::wstring*>(lParam))
            SetValueText(*text);
        return 0;
    }
    if (msg == WM_HSCROLL && Full()) {
        // The slider's id is taken from the upper part of wParam. Only the slider that moved is
        // read, so mixed values in the other fields survive. Other ids go on to the base.
        const int id = int(wParam >> 16);
        for (int i = 0; i < 8; ++i)
            if (id == kSliderIds[size_t(i)] && current >= 0 && current < slotCount) {
                const int field = kSliderFields[size_t(i)];
                edits[size_t(current)].values[size_t(field)] =
                    MaterialEdit::Clamp(field, int(m_sliders[size_t(i)].value));
                Refresh();
                return 0;
            }
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void CustomMaterialDlg::OnTimer(int id)
{
    if (id == kHighlightTimer)
        HighlightStep();
}

// The picture acts as a larger face of the options button: a left click edits and a right click
// opens its menu, both only while the button is enabled.
void CustomMaterialDlg::OnLButtonDown(unsigned, Point point)
{
    if (m_previewRect.Contains(point) && m_options && m_options->IsEnabled())
        m_options->OnEdit();
}

void CustomMaterialDlg::OnRButtonDown(unsigned, Point point)
{
    if (m_previewRect.Contains(point) && m_options && m_options->IsEnabled())
        m_options->ShowMenu(ClientToScreen(point));
}

void CustomMaterialDlg::OnOK()
{
    current = std::clamp(m_list.GetSelection(), 0, std::max(slotCount - 1, 0));
    BaseDialog::OnOK();
}

void CustomMaterialDlg::OnCancel()
{
    for (MaterialSlotList* list : lists)
        for (MaterialSlot& slot : list ? list->slots : std::vector<MaterialSlot>{})
            for (size_t m = 0; m < slot.meshes.size(); ++m)
                if (slot.meshes[m]) {
                    slot.meshes[m]->material = slot.replacement;
                    // The replacement carries a single bump scale, so each mesh gets its own back,
                    // as in ApplySlot.
                    if (m < slot.bumpScales.size())
                        slot.meshes[m]->material.BumpScale = slot.bumpScales[m];
                }
    BaseDialog::OnCancel();
}

// Returns true only after a command has been issued. A null object, an object without slots or one
// whose sources differ from the first object's refuses the whole selection before any dialog
// appears.
bool EditObjectMaterials(int templateId, const std::vector<Object*>& selection)
{
    // Declared before the dialog, which holds plain pointers to these lists, so they outlive it.
    std::vector<std::unique_ptr<MaterialSlotList>> owned;
    for (const Object* object : selection) {
        if (!object)
            return false;
        std::unique_ptr<MaterialSlotList> list = object->GetMaterialSlots();
        if (!list || list->slots.empty())
            return false;
        if (!owned.empty() && !ListsMatch(*owned.front(), *list))
            return false;
        owned.push_back(std::move(list));
    }
    if (owned.empty())
        return false;
    std::vector<MaterialSlotList*> lists;
    for (const auto& list : owned)
        lists.push_back(list.get());
    CustomMaterialDlg dialog(templateId, lists);
    if (dialog.DoModal(TheUiHost().MainFrame()) != IDOK)
        return false;
    // The command is built while the dialog and its lists still exist, since it is handed the
    // dialog itself to take the edits from.
    TheDesignHost().DoCommand(
        std::make_unique<EditMaterialsCmd>(TheDesignHost().OpenDesign(), selection, dialog));
    return true;
}
