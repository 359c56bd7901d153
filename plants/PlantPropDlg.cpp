/*
 * Keeps the plant panel's rows in step with the selection and the tab page, and keeps the
 * remembered defaults in step with the rows. Refresh works out what the selected plants have in
 * common, sets rows visible or enabled from that, and leaves the page-dependent rows to
 * UpdateTabRows. A change in what is shown sets m_layoutNeeded, which OnControlChanged checks
 * before it calls Layout. In the defaults form OnControl writes the new value to
 * PlantDefaultsStore before the base class receives it.
 */
#include "plants/PlantPropDlg.h"

#include "core/Edition.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "objects/properties/PropList.h"
#include "platform/window/WindowMessages.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantSizeDlg.h"
#include "ui/UIListBoxString.h"
#include "ui/UIModel.h"
#include "ui/UIModelPicture.h"

#include <cwchar>

namespace {

std::wstring PlantPathOf(const Object* object)
{
    // The path is empty for a null object, for an object that is not a plant and for a plant
    // without a model. The class test has to come before the static_cast.
    if (!object || !object->IsKindOf(Plant::kClassId))
        return {};
    const auto* plant = static_cast<const Plant*>(object);
    return plant->Model ? plant->Model->path : std::wstring();
}

// The model row of the plant picker, whichever of its two faces it shows.
UIModel* PickerModelRow(UIControl* control)
{
    if (auto* picker = dynamic_cast<UIModelPicture*>(control))
        return picker->model.get();
    return dynamic_cast<UIModel*>(control);
}

} // namespace

bool PlantPropDlg::RowExists(int id) const { return m_rows && m_rows->Find(id) != nullptr; }

// A mixed box (no value) is not unticked.
bool PlantPropDlg::IsUnticked(int id) const
{
    // The digits are checked as well as the number, because wcstol also gives 0 for text that is
    // no number: "0" counts as unticked, "abc" and an empty value do not.
    const Prop* row = m_rows ? m_rows->Find(id) : nullptr;
    return row && !row->value.empty() && std::wcstol(row->value.c_str(), nullptr, 10) <= 0 &&
           row->value.find_first_not_of(L"0 ") == std::wstring::npos;
}

std::wstring PlantPropDlg::DefaultPlantPath() const
{
    Plant::InitDefaultProps();
    return Plant::DefaultProps().ValueOf(13);
}

bool PlantPropDlg::SetVisible(int id, bool visible) { return ShowControls(visible, id, id); }

void PlantPropDlg::SetEnabled(int id, bool enabled)
{
    if (UIControl* control = FindControl(id))
        control->Enable(enabled);
}

void PlantPropDlg::Create(Wnd* frame)
{
    PropDlg::Create(frame);
    // The remembered values go into the rows before Refresh, which reads row 42 to decide whether
    // the symbol row is enabled.
    if (IsDefaults())
        LoadPlantDefaults(DefaultPlantPath());
    Refresh();
}

void PlantPropDlg::LoadPlantDefaults(const std::wstring& path)
{
    const PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(path);
    SetPropValue(36, e.Size);
    SetPropValue(35, e.Key);
    SetPropValue(38, MakeRelativePath(e.Symbol));
    SetPropValue(42, e.UseDfltSym ? L"1" : L"0");
}

void PlantPropDlg::Refresh()
{
    PropDlg::Refresh();
    if (!m_rows)
        return;
    // Rows 45 and 47 can be edited only while row 20 is clearly unticked; a mixed row 20 disables
    // them too.
    if (RowExists(45) && RowExists(47) && RowExists(20)) {
        const bool free = IsUnticked(20);
        SetEnabled(45, free);
        SetEnabled(47, free);
    }
    // The defaults form counts as an empty selection, so n is 0 there and the three "all" flags
    // start false.
    const std::vector<Object*> selection = IsDefaults() ? std::vector<Object*>() : Selection();
    size_t pictures = 0, plain = 0, highDetail = 0;
    for (const Object* object : selection) {
        const std::wstring path = PlantPathOf(object);
        // An object without a plant path still counts in n, so a single one in the selection keeps
        // all three "all" flags false.
        if (path.empty())
            continue;
        const PlantInfo& info = PlantModelDb::Instance().Get(path)->info;
        if (info.Kind == 0)
            ++pictures;
        else if (info.VerdalisVariant)
            ++highDetail;
        else
            ++plain;
    }
    const size_t n = selection.size();
    bool allPictures = n > 0 && pictures == n;
    const bool allPlain3D = n > 0 && plain == n;
    const bool allHighDetail = n > 0 && highDetail == n;
    // The results are gathered with |= and not ||, since every SetVisible call has to run even
    // after an earlier one reported a change.
    bool changed = SetVisible(26, allHighDetail);
    bool advanced = false;
    for (int id = 44; id <= 47; ++id)
        advanced = advanced || FindControl(id) != nullptr;
    changed |= ShowControls(pictures == 0, 44, 47);
    if (advanced)
        changed |= SetVisible(20, pictures == 0);
    m_editMaterials = false;
    if (!IsDefaults() && allPlain3D) {
        // Materials can be edited together only when the selected plants use one file. Paths are
        // compared without regard to case, and a single different path turns the offer off.
        const std::wstring first = PlantPathOf(selection.front());
        m_editMaterials = true;
        for (const Object* object : selection)
            m_editMaterials = m_editMaterials && CompareNoCase(PlantPathOf(object), first) == 0;
    }
    if (UIModel* picker = PickerModelRow(FindControl(13)))
        picker->materialsId = m_editMaterials ? kEditMaterialsCommand : 0;
    // With no selection to judge by, the kind of the file in row 13 decides whether the picture
    // rows appear.
    if (IsDefaults())
        allPictures = GetFileKind(StripPathOptions(m_rows->ValueOf(13))) == 0;
    changed |= SetVisible(43, n == 1 && (allPlain3D || allPictures) && selection.front()->IsKindOf(Plant::kClassId));
    // UpdateTabRows stands to the left of || so that it runs even when changed is already true.
    if (UpdateTabRows(allPictures) || changed)
        m_layoutNeeded = true;
}

bool PlantPropDlg::UpdateTabRows(bool allPictures)
{
    // Without a tab bar row the first page is assumed, and the symbol rows stay hidden.
    const Prop* tabbar = m_rows ? m_rows->Find(37) : nullptr;
    const bool symbolPage = tabbar && std::wcstol(tabbar->value.c_str(), nullptr, 10) == 1;
    bool changed = false;
    for (int id : {13, 14, 15, 21})
        changed |= SetVisible(id, !symbolPage);
    for (int id : {16, 17, 18, 19})
        changed |= SetVisible(id, !symbolPage && allPictures);
    for (int id : {42, 38, 39, 40, 41})
        changed |= SetVisible(id, symbolPage);
    SetEnabled(38, RowExists(42) && IsUnticked(42) && symbolPage);
    // A window that exists but is hidden reports no change, so it asks for no layout; a panel
    // without a window yet does.
    return changed && (!HasWindow() || IsWindowVisible());
}

void PlantPropDlg::OnControlChanged(int id)
{
    switch (id) {
    case kEditMaterialsCommand:
        if (!IsDefaults())
            TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, Selection());
        break;
    case 37:
    case 42:
        Refresh();
        if (m_layoutNeeded)
            Layout();
        break;
    case 43:
        // The command is posted, not sent, so the frame handles it after this handler has
        // returned.
        if (Wnd* frame = GetParent())
            frame->PostMessage(WM_COMMAND, kCreateCustomPlantCommand, 0);
        break;
    default: break;
    }
}

bool PlantPropDlg::AskCustomSize(std::wstring& text)
{
    auto* list = dynamic_cast<UIListBoxString*>(FindControl(kSizeRow));
    // The dialog starts from the free size the row holds, not from a standard entry's text.
    std::wstring initial = m_rows ? m_rows->ValueOf(kSizeRow) : std::wstring();
    // The loop stops before the last entry, which is the custom one. If the row holds a standard
    // entry's text, the dialog starts empty.
    if (list)
        for (int i = 0; i + 1 < list->list.GetCount(); ++i)
            if (EqualNoCase(list->list.GetLBText(i), initial))
                initial.clear();
    if (EqualNoCase(initial, text))
        initial.clear();
    PlantSizeDlg dialog(this, initial);
    if (dialog.DoModal(this) != 1)
        return false;
    // An empty answer is passed on as a single newline, so that it differs from an empty text. On
    // cancel, text is left as it was.
    text = dialog.size.empty() ? std::wstring(L"\n") : dialog.size;
    if (list)
        list->SelectText(text);
    return true;
}

void PlantPropDlg::OnControl(int id, const std::wstring& value, bool isFinal)
{
    std::wstring text = value;
    if (id == kSizeRow && !m_building) {
        auto* list = dynamic_cast<UIListBoxString*>(FindControl(kSizeRow));
        // The text alone does not open the dialog: the last entry must also be the selected one.
        // While the panel is being built, no dialog opens.
        const bool customEntry = list && !list->customEntry.empty() && EqualNoCase(text, list->customEntry) &&
                                 list->list.GetCurSel() == list->list.GetCount() - 1;
        if (customEntry && !AskCustomSize(text)) {
            // The list shows the stored size again.
            Refresh();
            return;
        }
    }
    if (IsDefaults() && !m_building) {
        // The path names the entry to be changed. Case 13 does not use it, because there the new
        // text is itself the path whose defaults are loaded.
        const std::wstring path = DefaultPlantPath();
        switch (id) {
        case 13: LoadPlantDefaults(text); break;
        case 35: PlantDefaultsStore::Instance().Get(path).Key = text; break;
        case 36: PlantDefaultsStore::Instance().Get(path).Size = text; break;
        case 38: {
            PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(path);
            e.Symbol = MakeRelativePath(text);
            // Choosing a symbol file ends the use of the default symbol, so the entry and row 42
            // are both switched off.
            e.UseDfltSym = false;
            SetPropValue(42, L"0");
            break;
        }
        case 42: {
            PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(path);
            e.UseDfltSym = std::wcstol(text.c_str(), nullptr, 10) > 0;
            // Unticking needs a symbol to show: the stored one is used, or the edition's default
            // when none is stored. Ticking leaves e.Symbol alone, so it is there again at the next
            // untick.
            if (!e.UseDfltSym) {
                std::wstring symbol = MakeRelativePath(e.Symbol);
                if (symbol.empty())
                    symbol = TheEdition().defaultPlantSymbol;
                e.Symbol = symbol;
                SetPropValue(38, symbol);
            }
            break;
        }
        default: break;
        }
    }
    PropDlg::OnControl(id, text, isFinal);
}
