#include "plants/PlantPropDlg.h"

#include "document/PathUtils.h"
#include "objects/properties/PropList.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"

#include <cwchar>

namespace {

constexpr int kEditMaterialsCommand = 22;
constexpr int kCreateCustomPlantCommand = 1066;
const PlantPropDlg::ControlState kNoControl{false, false, true};

std::wstring PlantPathOf(const Object* object)
{
    if (!object || !object->IsKindOf(Plant::kClassId))
        return {};
    const auto* plant = static_cast<const Plant*>(object);
    return plant->Model ? plant->Model->path : std::wstring();
}

} // namespace

PlantPropDlg::PlantPropDlg(PropList& rows, std::vector<Object*> selection)
    : m_rows(rows), m_selection(std::move(selection))
{
    for (const Prop& row : m_rows)
        m_controls[row.id] = ControlState{};
}

const PlantPropDlg::ControlState& PlantPropDlg::State(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? kNoControl : it->second;
}

bool PlantPropDlg::RowExists(int id) const { return m_rows.Find(id) != nullptr; }

// A mixed box (no value) is not unticked.
bool PlantPropDlg::IsUnticked(int id) const
{
    const Prop* row = m_rows.Find(id);
    return row && !row->value.empty() && std::wcstol(row->value.c_str(), nullptr, 10) <= 0 &&
           row->value.find_first_not_of(L"0 ") == std::wstring::npos;
}

std::wstring PlantPropDlg::DefaultPlantPath() const
{
    Plant::InitDefaultProps();
    return Plant::DefaultProps().ValueOf(13);
}

void PlantPropDlg::SetPropValue(int id, const std::wstring& value)
{
    if (Prop* row = m_rows.Find(id))
        row->value = value;
}

bool PlantPropDlg::SetVisible(int id, bool visible)
{
    auto it = m_controls.find(id);
    if (it == m_controls.end())
        return false;
    ControlState& c = it->second;
    const bool shown = visible && !c.alwaysHidden;
    if (c.visible == shown)
        return false;
    c.visible = shown;
    return true;
}

void PlantPropDlg::Create()
{
    if (IsDefaultsForm())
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

bool PlantPropDlg::Refresh()
{
    if (RowExists(45) && RowExists(47) && RowExists(20)) {
        const bool free = IsUnticked(20);
        m_controls[45].enabled = free;
        m_controls[47].enabled = free;
    }
    size_t pictures = 0, plain = 0, highDetail = 0;
    for (const Object* object : m_selection) {
        const std::wstring path = PlantPathOf(object);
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
    const size_t n = m_selection.size();
    bool allPictures = n > 0 && pictures == n;
    const bool allPlain3D = n > 0 && plain == n;
    const bool allHighDetail = n > 0 && highDetail == n;
    bool changed = SetVisible(26, allHighDetail);
    bool advanced = false;
    for (int id = 44; id <= 47; ++id)
        if (m_controls.count(id)) {
            advanced = true;
            changed |= SetVisible(id, pictures == 0);
        }
    if (advanced)
        changed |= SetVisible(20, pictures == 0);
    m_editMaterials = false;
    if (!IsDefaultsForm() && allPlain3D) {
        const std::wstring first = PlantPathOf(m_selection.front());
        m_editMaterials = true;
        for (const Object* object : m_selection)
            m_editMaterials = m_editMaterials && CompareNoCase(PlantPathOf(object), first) == 0;
    }
    if (IsDefaultsForm())
        allPictures = GetFileKind(StripPathOptions(m_rows.ValueOf(13))) == 0;
    changed |= SetVisible(43, n == 1 && (allPlain3D || allPictures) && m_selection.front()->IsKindOf(Plant::kClassId));
    const bool tabs = UpdateTabRows(allPictures);
    if (tabs || changed)
        layoutDue = true;
    return layoutDue;
}

bool PlantPropDlg::UpdateTabRows(bool allPictures)
{
    const Prop* tabbar = m_rows.Find(37);
    const bool symbolPage = tabbar && std::wcstol(tabbar->value.c_str(), nullptr, 10) == 1;
    bool changed = false;
    for (int id : {13, 14, 15, 21})
        changed |= SetVisible(id, !symbolPage);
    for (int id : {16, 17, 18, 19})
        changed |= SetVisible(id, !symbolPage && allPictures);
    for (int id : {42, 38, 39, 40, 41})
        changed |= SetVisible(id, symbolPage);
    if (m_controls.count(38))
        m_controls[38].enabled = RowExists(42) && IsUnticked(42) && symbolPage;
    return changed && windowVisible;
}

int PlantPropDlg::OnControlChanged(int id)
{
    switch (id) {
    case kEditMaterialsCommand: return 0; // the material editor opens for the selection
    case 37:
    case 42: Refresh(); return 0;
    case 43: return kCreateCustomPlantCommand;
    default: return 0;
    }
}

bool PlantPropDlg::OnControl(int id, std::wstring text, bool, bool (*customSize)(std::wstring& text))
{
    if (id == 36 && text == L"Custom Size...") {
        if (!customSize || !customSize(text)) {
            Refresh();
            return false;
        }
        if (text.empty())
            text = L"\n";
    }
    if (IsDefaultsForm() && !building) {
        const std::wstring path = DefaultPlantPath();
        switch (id) {
        case 13: LoadPlantDefaults(text); break;
        case 35: PlantDefaultsStore::Instance().Get(path).Key = text; break;
        case 36: PlantDefaultsStore::Instance().Get(path).Size = text; break;
        case 38: {
            PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(path);
            e.Symbol = MakeRelativePath(text);
            e.UseDfltSym = false;
            SetPropValue(42, L"0");
            break;
        }
        case 42: {
            PlantDefaultsEntry& e = PlantDefaultsStore::Instance().Get(path);
            e.UseDfltSym = std::wcstol(text.c_str(), nullptr, 10) > 0;
            if (!e.UseDfltSym) {
                std::wstring symbol = MakeRelativePath(e.Symbol);
                if (symbol.empty())
                    symbol = Plant::kDefaultSymbol;
                e.Symbol = symbol;
                SetPropValue(38, symbol);
            }
            break;
        }
        default: break;
        }
    }
    // The value goes on to the class defaults (or, through an undoable command, the selection).
    SetPropValue(id, text);
    if (IsDefaultsForm() && id == 13 && &m_rows != &Plant::DefaultProps())
        if (const Prop* row = m_rows.Find(13))
            Plant::DefaultProps().Set(*row);
    return true;
}
