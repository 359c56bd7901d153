#include "catalog/browser/ArtBrowser.h"

#include "catalog/ResourceInfoDb.h"
#include "core/StringPool.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>

namespace {
bool ContainsNoCase(const std::wstring& text, std::wstring_view part)
{
    if (part.empty())
        return true;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualNoCase(std::wstring_view(text).substr(i, part.size()), part))
            return true;
    return false;
}

bool IsSpecialCategory(const std::wstring& category)
{
    return EqualNoCase(category, L"Search") || EqualNoCase(category, L"Favorites") ||
           EqualNoCase(category, L"Currently Used");
}

// A first root holding one of these is a plant folder.
const wchar_t* const kPlantFolders[] = {L"data\\plant\\", L"data\\plant_picture\\", L"data\\plant_picture2\\",
                                        L"data\\plant_picture3\\"};

// The folders and file kinds of each plant kind: pictures, models, high-detail plants.
struct PlantFolderGroup
{
    const wchar_t* folders[6];
    int kinds[2];
};
const PlantFolderGroup kPlantFolderGroups[] = {
    {{L"data\\plant_picture\\", L"data\\plant_picture2\\", L"data\\plant_picture3\\"}, {0, -1}},
    {{L"data\\plant\\", L"data\\plant2\\", L"data\\tree\\", L"data\\tree2\\", L"data\\shrub\\", L"data\\shrub2\\"}, {2, -1}},
    {{L"data\\hdplant\\", L"data\\plant3\\"}, {14, 2}},
};

// The description row of a file: the first kind whose resource information knows it.
const ResourceInfoRow* ItemRow(const std::wstring& path, const std::vector<int>& kinds)
{
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    return db && !kinds.empty() ? db->LookupAnyKind(path, kinds) : nullptr;
}
} // namespace

std::vector<ArtBrowserState>& ArtBrowserStates()
{
    static std::vector<ArtBrowserState> states;
    return states;
}

ArtBrowser::ArtBrowser(Wnd* parent, std::vector<int> kinds_, std::wstring selection_, std::vector<std::wstring> roots_,
                       std::wstring title_, int32_t classId_)
    : Dialog(700, 480, L"Choose artwork"), title(std::move(title_)), kinds(std::move(kinds_)),
      selection(std::move(selection_)), roots(std::move(roots_)), classId(classId_), m_owner(parent)
{
    FindClassState();
    plantMode = !roots.empty() && std::any_of(std::begin(kPlantFolders), std::end(kPlantFolders), [&](const wchar_t* f) {
                    return ContainsNoCase(roots[0], f);
                });
    if (plantMode) {
        const int kind = GetFileKind(selection);
        kinds = {kind};
        plantKind = kind == 14 || (kind == 2 && HasVerdalisModel(selection)) ? 2 : kind == 2 ? 1 : 0;
    }
    skyMode = !plantMode && !roots.empty() && ContainsNoCase(roots[0], L"data\\sky\\style\\");
    if (const size_t star = selection.find(L'*'); star != std::wstring::npos)
        selection.resize(star);
    Rebuild(true);
}

ArtBrowser::~ArtBrowser() = default;

void ArtBrowser::FindClassState()
{
    std::vector<ArtBrowserState>& states = ArtBrowserStates();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].classId == classId) {
            stateIndex = int32_t(i);
            return;
        }
    states.push_back({classId, category, selection, L"", false});
    stateIndex = int32_t(states.size() - 1);
}

void ArtBrowser::SaveClassState()
{
    ArtBrowserState& state = ArtBrowserStates()[size_t(stateIndex)];
    state.classId = classId;
    state.category = category;
    state.selection = selection;
}

void ArtBrowser::Rebuild(bool restore)
{
    dirty = false;
    folders.clear();
    items.clear();
    if (restore) {
        const ArtBrowserState& state = ArtBrowserStates()[size_t(stateIndex)];
        category = state.category;
        // A search or a favourite of another file does not come back: the file decides.
        if (IsSpecialCategory(category) && !EqualNoCase(state.selection, selection))
            category.clear();
    }
    std::vector<std::wstring> working = roots;
    if (plantMode) {
        const PlantFolderGroup& group = kPlantFolderGroups[size_t(std::clamp(plantKind, 0, 2))];
        working.clear();
        for (const wchar_t* folder : group.folders)
            if (folder)
                working.push_back(folder);
        kinds.clear();
        for (int kind : group.kinds)
            if (kind >= 0)
                kinds.push_back(kind);
    }
    for (const std::wstring& root : working) {
        if (root.empty())
            continue;
        std::wstring folder = GetFolderOfPath(ResolvePath(root));
        AddTrailingBackslash(folder);
        if (std::none_of(folders.begin(), folders.end(), [&](const std::wstring& f) { return EqualNoCase(f, folder); }))
            folders.push_back(folder);
    }
    if (folders.empty())
        return;
    for (const std::wstring& folder : folders)
        for (int kind : kinds)
            SuperFileMgr::Get().ListFilesOfKind(kind, folder, items);
    if (restore && !selection.empty()) {
        const ResourceInfoRow* row = ItemRow(selection, kinds);
        if (row && !row->categories.empty() && !IsSpecialCategory(category)) {
            bool keep = false;
            for (uint32_t id : row->categories)
                keep = keep || EqualNoCase(GetInternedString(id), category);
            const int kind = GetFileKind(selection);
            keep = keep || (!category.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end());
            if (!keep)
                category = GetInternedString(row->categories[0]);
        }
    }
    if (category.empty())
        category = L"All";
}

bool ArtBrowser::MatchItem(const std::wstring& item, std::wstring& name)
{
    name.clear();
    const ResourceInfoRow* row = ItemRow(item, kinds);
    if (row && row->excluded)
        return false;
    bool accepted = EqualNoCase(category, L"All");
    if (!accepted && row)
        for (uint32_t id : row->categories)
            accepted = accepted || EqualNoCase(GetInternedString(id), category);
    if (!accepted)
        return false;
    name = row && row->displayName ? GetInternedString(row->displayName) : std::wstring();
    if (name.empty())
        name = GetFileTitle(item);
    return true;
}

void ArtBrowser::GetItems(std::vector<std::wstring>& paths, std::vector<std::wstring>& names)
{
    paths.clear();
    names.clear();
    std::wstring name;
    for (const std::wstring& item : items)
        if (MatchItem(item, name)) {
            paths.push_back(item);
            names.push_back(name);
        }
}

void ArtBrowser::SetCategory(const std::wstring& newCategory)
{
    if (dirty)
        Rebuild(false);
    category = newCategory;
    SaveClassState();
    ShowItems();
}

void ArtBrowser::SelectItem(const std::wstring& path)
{
    selection = path.empty() ? std::wstring() : MakeRelativePath(path);
    if (m_pathLine.HasWindow())
        m_pathLine.SetWindowText(selection.empty() ? std::wstring() : ResolvePath(selection));
    SaveClassState();
}

bool ArtBrowser::OnInitDialog()
{
    m_pathLine.Create(this, {6, 450, 520, 472}, kPathLineId, L"");
    m_ok.Create(this, {530, 448, 610, 472}, IDOK, L"OK");
    m_cancel.Create(this, {616, 448, 694, 472}, IDCANCEL, L"Cancel");
    ShowItems();
    SelectItem(selection);
    return Dialog::OnInitDialog();
}

void ArtBrowser::ShowItems()
{
    std::vector<std::wstring> names;
    GetItems(m_shown, names);
    if (m_shown.size() > kMaxShown) {
        m_shown.resize(kMaxShown);
        names.resize(kMaxShown);
    }
    if (!HasWindow())
        return;
    m_itemButtons.clear();
    // Until the thumbnail grid arrives, a grid of named buttons lists the files.
    constexpr int kColumns = 4, kWidth = 168, kHeight = 24;
    for (size_t i = 0; i < m_shown.size(); ++i) {
        const int x = 6 + int(i % kColumns) * (kWidth + 4), y = 6 + int(i / kColumns) * (kHeight + 4);
        auto button = std::make_unique<Button>();
        button->Create(this, {x, y, x + kWidth, y + kHeight}, kFirstItemId + int(i), names[i]);
        m_itemButtons.push_back(std::move(button));
    }
}

bool ArtBrowser::OnCommand(int id, int code)
{
    if (id >= kFirstItemId && size_t(id - kFirstItemId) < m_shown.size()) {
        SelectItem(m_shown[size_t(id - kFirstItemId)]);
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void ArtBrowser::OnOK()
{
    // Nothing chosen: the dialog stays, so that OK never hands back an empty path.
    if (selection.empty())
        return;
    SaveClassState();
    EndDialog(IDOK);
}
