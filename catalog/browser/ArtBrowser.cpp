/*
 * Runs the dialog in which artwork is picked from library folders. The constructor derives a mode
 * from the first root, Rebuild turns roots and mode into folders and an unfiltered item list, and
 * GetItems passes that list through MatchItem for the current category. The panes are made only in
 * OnCreate, so methods that can run earlier test them for null. Category, selection and search
 * text are kept per class id in a process-wide list, and the information panel's height is shared
 * as well, so a later browser opens as the last one was left.
 */
#include "catalog/browser/ArtBrowser.h"

#include "core/Edition.h"
#include "zezav/ZezavPlant.h"
#include "catalog/ResourceInfoDb.h"
#include "catalog/browser/ArtCategories.h"
#include "catalog/browser/ArtInfo.h"
#include "catalog/browser/ArtThumbnails.h"
#include "core/AtomicFile.h"
#include "core/Caption.h"
#include "core/Log.h"
#include "core/StringPool.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantInstance.h"
#include "plants/PlantRow.h"
#include "plants/PlantSearchDlg.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowSizeLimits.h"
#include "settings/Settings.h"
#include "ui/DialogPlacement.h"
#include "ui/HSplitter.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// Height of the information panel in pixels, shared by all browsers. Zero means not set yet; the
// first constructor fills it, with a base unit of 16 giving 160 * 16 / 8 = 320.
int32_t ArtInfoHeight = 0;

namespace {
// Ignores case, and an empty part is found in any text.
bool ArtBrowserContains(const std::wstring& text, std::wstring_view part)
{
    if (part.empty())
        return true;
    // The bound adds to i instead of subtracting from the unsigned text size, which would wrap
    // round when the part is longer than the text.
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualNoCase(std::wstring_view(text).substr(i, part.size()), part))
            return true;
    return false;
}

bool ArtBrowserStartsWith(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// These names stand for lists worked out on demand. Rebuild does not bring them back for a
// different selection, and SetCategory refreshes them even when the name stays the same.
bool ArtBrowserIsSpecial(const std::wstring& category)
{
    return EqualNoCase(category, L"Search") || EqualNoCase(category, L"Favorites") ||
           EqualNoCase(category, L"Currently Used");
}

// A first root holding one of these is a plant folder.
const wchar_t* const kArtBrowserPlantFolders[] = {L"data\\plant\\", L"data\\plant_picture\\", L"data\\plant_picture2\\",
                                        L"data\\plant_picture3\\"};

// The folders and file kinds of each plant kind: pictures, models, high-detail plants.
struct ArtBrowserPlantGroup
{
    // Comma-separated, since Rebuild splits the text; a negative entry in kinds is an unused
    // place.
    const wchar_t* folders;
    int kinds[2];
};
// Indexed by plantKind, so the order must match the values 0, 1 and 2 the constructor assigns.
const ArtBrowserPlantGroup kArtBrowserPlantGroups[] = {
    {L"data\\plant_picture\\,data\\plant_picture2\\,data\\plant_picture3\\", {0, -1}},
    {L"data\\plant\\,data\\plant2\\,data\\tree\\,data\\tree2\\,data\\shrub\\,data\\shrub2\\", {2, -1}},
    {L"data\\hdplant\\,data\\plant3\\", {14, 2}},
};

// The secondary roots of material mode, in this order; the table's order is the category order.
const wchar_t* const kArtBrowserMaterialFolders[] = {
    L"data\\accessory\\texture\\", L"data\\building\\door\\",   L"data\\building\\light\\",
    L"data\\building\\roof\\",     L"data\\building\\wall\\",   L"data\\building\\wall2\\",
    L"data\\building\\window\\",   L"data\\deck_fence\\",       L"data\\deck_fence\\board\\",
    L"data\\retwall\\",            L"data\\region\\",           L"data\\terrain\\",
    L"data\\rock\\",               L"data\\pool\\accessory\\texture\\", L"data\\pool\\coping\\",
    L"data\\pool\\finish\\",       L"data\\pool\\tile\\",       L"data\\road\\accessory\\texture\\",
    L"data\\road\\surface\\",      L"data\\washes\\",           L"data\\hatch\\",
};

// A favourite's first line holds at most this many characters.
constexpr size_t kArtBrowserFavoriteLine = 258;

bool ArtBrowserHasKind(const std::vector<int>& kinds, int kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::wstring ArtBrowserFolder(std::wstring folder)
{
    AddTrailingBackslash(folder);
    return folder;
}

// Material lists of some objects name a folder without its closing backslash; taken as a path,
// such a root would stand for its parent folder, whose pictures are not the list's. A root that
// names a folder, on disk or in a package, is therefore that folder.
std::wstring ArtBrowserRoot(std::wstring root)
{
    // A leading # is a mark, not a path: the constructor still has to recognise \"#material\", so
    // marked roots pass through unchanged. The empty test must come first, as back() needs a
    // character.
    if (root.empty() || root[0] == L'#' || root.back() == L'\\')
        return root;
    const std::wstring named = ArtBrowserFolder(ResolvePath(root));
    // With an error code the check answers false for a missing folder instead of throwing.
    std::error_code error;
    if (std::filesystem::is_directory(NativePath(named), error))
        return ArtBrowserFolder(std::move(root));
    // Not a folder on disk: any file listed below the name shows that a package holds it.
    // Otherwise the root is returned as it came.
    PathList held;
    SuperFileMgr::Get().ListFiles(L"", named, held);
    return held.empty() ? root : ArtBrowserFolder(std::move(root));
}

// Gives the name of the folder that holds the file: \"wall\" for data\\building\\wall\\brick.jpg.
// OwnRow uses it as the category.
std::wstring ArtBrowserLastFolder(const std::wstring& path)
{
    std::wstring folder = GetFolderOfPath(path);
    RemoveTrailingBackslash(folder);
    const size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? folder : folder.substr(slash + 1);
}
} // namespace

// Adding an entry can move the others in memory, so a browser remembers its index and not a
// reference.
std::vector<ArtBrowserState>& ArtBrowserStates()
{
    static std::vector<ArtBrowserState> states;
    return states;
}

// Returns the resolved path of the picture a favourite points to, or an empty string when the
// favourite cannot be opened, its line is empty or the target no longer exists. GetItems skips the
// empty ones.
std::wstring ReadFavoriteFile(const std::wstring& favoritePath)
{
    std::unique_ptr<MemStream> stream =
        SuperFileMgr::Get().OpenRead(ResolvePath(favoritePath), TextEncoding::Utf16, 4 * kArtBrowserFavoriteLine + 16);
    if (!stream)
        return {};
    // The stream gives UTF-16 text whatever the file's encoding: the line ends at LF, CR or CR
    // LF, and only its first characters count.
    wchar_t buffer[kArtBrowserFavoriteLine + 2] = {};
    // The buffer has 260 zeroed places and the call is told 259, which leaves a closing zero. A
    // line of 259 characters is then cut to 258 below.
    stream->ReadLine(buffer, kArtBrowserFavoriteLine + 1);
    std::wstring line(buffer);
    if (const size_t end = line.find_first_of(L"\r\n"); end != std::wstring::npos)
        line.resize(end);
    if (line.size() > kArtBrowserFavoriteLine)
        line.resize(kArtBrowserFavoriteLine);
    if (line.empty() || !SuperFileMgr::Get().Exists(ResolvePath(line)))
        return {};
    return ResolvePath(line);
}

// The filter is asked once per category of the row, and one match is enough. A row without
// categories therefore never matches, whatever its names are.
bool MatchPlantSearch(const std::wstring& item, const ResourceInfoRow& row)
{
    std::wstring common = GetInternedString(row.displayName);
    if (common.empty())
        common = GetFileTitle(item);
    // Value 0 is read as the botanical name and value 1 as the zones; shorter rows give empty
    // text.
    const std::wstring botanical = row.values.size() > 0 ? GetInternedString(row.values[0]) : std::wstring();
    const std::wstring zones = row.values.size() > 1 ? GetInternedString(row.values[1]) : std::wstring();
    const PlantFilter& filter = PlantSearchDlg::Filter();
    for (uint32_t id : row.categories)
        if (filter.Matches(common, botanical, zones, GetInternedString(id)))
            return true;
    return false;
}

ArtBrowser::ArtBrowser(Wnd* parent, std::vector<int> kinds_, std::wstring selection_, std::vector<std::wstring> roots_,
                       std::wstring title_, int32_t classId_)
    : Dialog(700, 500, L"Choose artwork"), title(std::move(title_)), kinds(std::move(kinds_)),
      selection(std::move(selection_)), roots(std::move(roots_)), classId(classId_), m_owner(parent)
{
    if (ArtInfoHeight == 0)
        ArtInfoHeight = 160 * BaseUnitY() / 8;
    // Must come before the material check and Rebuild, which both use the entry at stateIndex.
    FindClassState();
    for (std::wstring& root : roots)
        root = ArtBrowserRoot(std::move(root));
    // An empty folder list leaves an empty browser: every mode test reads the first root.
    if (!roots.empty()) {
        plantMode = std::any_of(std::begin(kArtBrowserPlantFolders), std::end(kArtBrowserPlantFolders),
                                [&](const wchar_t* f) { return ArtBrowserContains(roots[0], f); });
        if (plantMode && TheEdition().photoPlants) {
            // Photo plants are pictures.
            kinds = {0};
            plantKind = 0;
        } else if (plantMode) {
            // The selected file decides the plant group: kind 14, or kind 2 with a high-detail
            // model, gives 2; other files of kind 2 give 1; anything else gives 0. Rebuild later
            // replaces kinds with those of the group.
            const int kind = GetFileKind(selection);
            kinds = {kind};
            plantKind = kind == 14 || (kind == 2 && HasVerdalisModel(selection)) ? 2 : kind == 2 ? 1 : 0;
        } else if (EqualNoCase(roots[0], L"#material")) {
            materialMode = true;
            // The marker is taken off so that only real folders remain as primary roots.
            roots.erase(roots.begin());
            // A copy, because roots grows inside the loop. A table folder the caller already gave
            // stays primary and is not added a second time.
            const std::vector<std::wstring> primary = roots;
            for (const wchar_t* folder : kArtBrowserMaterialFolders)
                if (std::none_of(primary.begin(), primary.end(),
                                 [&](const std::wstring& r) { return EqualNoCase(r, folder); }))
                    roots.push_back(std::wstring(L"#") + folder);
        } else {
            skyMode = ArtBrowserContains(roots[0], L"data\\sky\\style\\");
        }
    }
    // The photo program takes the selected path as it is given.
    if (const size_t star = selection.find(L'*'); star != std::wstring::npos && !TheEdition().photoPlants)
        selection.resize(star);
    if (materialMode && !selection.empty()) {
        const std::wstring folder = ArtBrowserFolder(GetRelativeFolderOfPath(selection));
        for (const std::wstring& root : roots)
            if (!root.empty() && root[0] == L'#' && EqualNoCase(root.substr(1), folder)) {
                // A secondary material that is the current choice stays visible.
                showAllMaterials = true;
                // Written to the state as well, because Rebuild(true) reads the flag back from
                // there and would otherwise undo it.
                ArtBrowserStates()[size_t(stateIndex)].showAllMaterials = true;
            }
    }
    // No pane exists yet; this run settles the items and the category that OnCreate hands to the
    // category pane.
    Rebuild(true);
}

ArtBrowser::~ArtBrowser()
{
    // The window goes while the panes still exist. Called from here it is also this class's
    // version, which a base destructor could no longer reach.
    DestroyWindow();
    m_info.reset();
    m_splitter.reset();
    m_categories.reset();
    m_grid.reset();
}

// Sets stateIndex to the entry with this class id, or adds one that starts in the category All.
void ArtBrowser::FindClassState()
{
    std::vector<ArtBrowserState>& states = ArtBrowserStates();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].classId == classId) {
            stateIndex = int32_t(i);
            return;
        }
    states.push_back({classId, L"All", selection, L"", showAllMaterials});
    stateIndex = int32_t(states.size() - 1);
}

// Leaves searchText alone; the search text is not a member of the browser but lives in the state
// only.
void ArtBrowser::SaveClassState()
{
    ArtBrowserState& state = ArtBrowserStates()[size_t(stateIndex)];
    state.classId = classId;
    state.category = category;
    state.selection = selection;
    state.showAllMaterials = showAllMaterials;
}

// Makes a stand-by row for a file the database does not know, with its folder's name as the only
// category. One row is reused, so the reference holds the data of the latest call and must be used
// before the next one.
const ResourceInfoRow& ArtBrowser::OwnRow(const std::wstring& item)
{
    if (!m_ownRow)
        m_ownRow = std::make_unique<ResourceInfoRow>();
    ResourceInfoRow& row = *m_ownRow;
    row.key = InternString(GetFileTitle(item));
    row.displayName = 0;
    row.categories = {InternString(ArtBrowserLastFolder(item))};
    // In plant mode five values satisfy the check for at least four in GetDisplayName.
    row.values.assign(plantMode ? 5 : 2, 0);
    row.excluded = 0;
    return row;
}

// Lists folders and items anew. With restore, the remembered category and material flag come back
// and the selection may override the category; without it, as from SetCategory, the current
// category stays.
void ArtBrowser::Rebuild(bool restore)
{
    WaitCursor wait;
    dirty = false;
    folders.clear();
    items.clear();
    // Emptied so that IsCurrentlyUsed gathers the design's plants again at its next call.
    currentlyUsed.clear();
    // The mode changes below work on this copy; roots keeps its # marks for the next rebuild.
    std::vector<std::wstring> working = roots;
    if (restore) {
        const ArtBrowserState& state = ArtBrowserStates()[size_t(stateIndex)];
        category = state.category;
        showAllMaterials = state.showAllMaterials;
        // A search or a favourite of another file does not come back: the file decides.
        if (ArtBrowserIsSpecial(category) && !EqualNoCase(state.selection, selection))
            category.clear();
    }
    if (plantMode) {
        const ArtBrowserPlantGroup& group = kArtBrowserPlantGroups[size_t(std::clamp(plantKind, 0, 2))];
        // In plant mode the table's folders replace the caller's roots; the first root only served
        // to recognise the mode.
        working.clear();
        SplitString(group.folders, working, L',');
        kinds.clear();
        for (int kind : group.kinds)
            if (kind >= 0)
                kinds.push_back(kind);
    }
    if (materialMode) {
        std::vector<std::wstring> kept;
        for (const std::wstring& root : working) {
            if (root.empty() || root[0] != L'#')
                kept.push_back(root);
            else if (showAllMaterials)
                kept.push_back(root.substr(1));
        }
        working = std::move(kept);
    }
    if (working.empty())
        return; // nothing to browse: an empty browser
    // The category's own sub-path below "<program>\data\": folders elsewhere have none.
    std::wstring subPath;
    const std::wstring firstFolder = GetFolderOfPath(ResolvePath(working[0]));
    const std::wstring dataFolder = ProgramFolder() + L"data\\";
    if (ArtBrowserStartsWith(firstFolder, dataFolder))
        subPath = firstFolder.substr(dataFolder.size());
    else
        Log("Library folder %s lies outside the program's data folder", WideToUtf8(ShownPath(firstFolder)).c_str());
    customFolder = CustomDataFolder() + subPath + L"Custom\\";
    favoritesFolder = CustomDataFolder() + subPath + L"Favorites\\";
    // Created before the subfolders are listed below, so a first run can already find them.
    CreateFolderTree(customFolder);
    CreateFolderTree(favoritesFolder);

    for (const std::wstring& root : working) {
        if (root.empty())
            continue;
        const std::wstring folder = ArtBrowserFolder(GetFolderOfPath(ResolvePath(root)));
        // Two roots may lead to the same folder, whose files would otherwise be listed twice.
        if (std::none_of(folders.begin(), folders.end(), [&](const std::wstring& f) { return EqualNoCase(f, folder); }))
            folders.push_back(folder);
    }
    if (folders.empty())
        return;
    SuperFileMgr& files = SuperFileMgr::Get();
    for (const std::wstring& root : working) {
        if (root.empty())
            continue;
        const std::wstring relative = ArtBrowserFolder(GetRelativeFolderOfPath(root));
        if (!ArtBrowserStartsWith(relative, L"data\\"))
            continue;
        PathList subfolders;
        files.ListFolders(CustomDataFolder() + relative.substr(5), subfolders);
        for (std::wstring sub : subfolders) {
            AddTrailingBackslash(sub);
            if (std::any_of(folders.begin(), folders.end(), [&](const std::wstring& f) { return EqualNoCase(f, sub); }))
                continue;
            // Favorites is taken without looking for artwork, since it may hold nothing but
            // favourite files.
            if (EqualNoCase(sub, favoritesFolder)) {
                folders.push_back(sub);
                continue;
            }
            PathList scratch;
            // One file of any wanted kind is enough; a subfolder without one is left out.
            for (int kind : kinds) {
                files.ListFilesOfKind(kind, sub, scratch);
                if (!scratch.empty())
                    break;
            }
            if (!scratch.empty())
                folders.push_back(sub);
        }
    }
    // Relies on each call adding to items rather than replacing them; the order is by folder, then
    // by kind.
    for (const std::wstring& folder : folders)
        for (int kind : kinds)
            files.ListFilesOfKind(kind, folder, items);
    if (restore) {
        if (!selection.empty()) {
            const ResourceInfoRow* row = nullptr;
            if (ResourceInfoDb* db = ResourceInfoDb::Instance())
                for (int kind : kinds)
                    if ((row = db->Lookup(selection, kind)) != nullptr)
                        break;
            // Points at the shared row, so OwnRow must not be called again while row is in use
            // here.
            if (!row)
                row = &OwnRow(selection);
            if (!row->categories.empty() && !ArtBrowserIsSpecial(category)) {
                bool keep = false;
                for (uint32_t id : row->categories)
                    keep = keep || EqualNoCase(GetInternedString(id), category);
                // A selection of a kind this browser does not list has no say over a remembered
                // category.
                keep = keep || (!category.empty() && !ArtBrowserHasKind(kinds, GetFileKind(selection)));
                // The category follows the selection. All is not exempt: with a selected file
                // whose only category is Brick, a remembered All becomes Brick.
                if (!keep)
                    category = GetInternedString(row->categories[0]);
            }
        }
        // Still null when called from the constructor.
        if (m_categories)
            m_categories->Fill(category);
    }
    if (m_grid)
        m_grid->Refresh();
}

// Tells whether an item belongs to the current category and gives its display name, which stays
// empty for a rejected item. A row marked excluded is refused in every category, All included.
bool ArtBrowser::MatchItem(const std::wstring& item, std::wstring& name)
{
    name.clear();
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    const ResourceInfoRow* found = db && !kinds.empty() ? db->LookupAnyKind(item, kinds) : nullptr;
    if (found && found->excluded)
        return false;
    ResourceInfoRow padded;
    const ResourceInfoRow* row = found;
    if (found && plantMode && found->values.size() < 4) {
        // Works on a copy, as the found row belongs to the database. Without the padding a row
        // with two values would fail the size check in GetDisplayName and never show its botanical
        // name.
        padded = *found;
        padded.values.resize(5, 0);
        row = &padded;
    }
    if (!row)
        row = &OwnRow(item);
    bool accepted = false;
    // The order counts: the plant forms of Search and Currently Used are tried before the plain
    // ones. Outside plant mode Currently Used has no branch and is compared like an ordinary
    // category.
    if (EqualNoCase(category, L"All"))
        accepted = true;
    else if (plantMode && EqualNoCase(category, L"Search"))
        accepted = MatchPlantSearch(item, *row);
    else if (plantMode && EqualNoCase(category, L"Currently Used"))
        accepted = IsCurrentlyUsed(item);
    else if (EqualNoCase(category, L"Search")) {
        // Empty text accepts each item; otherwise the displayed name is searched, not the path.
        const std::wstring& text = ArtBrowserStates()[size_t(stateIndex)].searchText;
        accepted = text.empty() || ArtBrowserContains(GetDisplayName(item, *row), text);
    } else
        for (uint32_t id : row->categories)
            accepted = accepted || EqualNoCase(GetInternedString(id), category);
    if (!accepted)
        return false;
    name = GetDisplayName(item, *row);
    return true;
}

// Prefers the botanical name when plants are sorted by it, then the row's display name, then the
// file title, so an empty entry falls through to the next.
std::wstring ArtBrowser::GetDisplayName(const std::wstring& item, const ResourceInfoRow& row)
{
    const Settings* settings = Settings::Current();
    if (plantMode && settings && settings->SortPlantsByBot && row.values.size() >= 4)
        if (std::wstring botanical = GetInternedString(row.values[0]); !botanical.empty())
            return botanical;
    if (std::wstring display = GetInternedString(row.displayName); !display.empty())
        return display;
    return GetFileTitle(item);
}

// Compares the item with the plants of the open design. The list is gathered at the first call and
// reused; an empty list is taken as not gathered yet. With no open design nothing counts as used.
bool ArtBrowser::IsCurrentlyUsed(const std::wstring& item)
{
    if (currentlyUsed.empty()) {
        Scene* scene = TheDesignHost().OpenDesign();
        if (!scene)
            return false;
        // Held until the end of this block, so the object list stays locked while it is walked.
        ObjectListLock lock(&scene->GetObjectList());
        // Skips plants being edited or without a model path, and stores each path once, in
        // relative form.
        auto add = [&](const Plant* plant) {
            if (!plant || plant->IsEditing() || !plant->Model || plant->Model->path.empty())
                return;
            const std::wstring path = MakeRelativePath(plant->Model->path);
            if (std::none_of(currentlyUsed.begin(), currentlyUsed.end(),
                             [&](const std::wstring& p) { return EqualNoCase(p, path); }))
                currentlyUsed.push_back(path);
        };
        if (TheEdition().photoPlants) {
            // The photo program's plants in use are the pictures of its photo plants.
            for (Object* object : scene->Objects()) {
                auto* photo = dynamic_cast<ZezavPlant*>(object);
                if (!photo || photo->IsEditing() || photo->PicturePath().empty())
                    continue;
                const std::wstring path = MakeRelativePath(photo->PicturePath());
                if (std::none_of(currentlyUsed.begin(), currentlyUsed.end(),
                                 [&](const std::wstring& p) { return EqualNoCase(p, path); }))
                    currentlyUsed.push_back(path);
            }
        } else {
            // Single plants come first, then those placed by rows and by fills, which are reached
            // through their owners.
            for (Object* object : scene->Objects())
                if (auto* plant = dynamic_cast<Plant*>(object))
                    add(plant);
            for (Object* object : scene->Objects())
                if (auto* row = dynamic_cast<PlantRow*>(object))
                    for (const PlacedPlant& placed : row->PlacedPlants())
                        add(placed.plant);
            for (Object* object : scene->Objects())
                if (auto* fill = dynamic_cast<PlantFill*>(object))
                    for (const PlacedPlant& placed : fill->PlacedPlants())
                        add(placed.plant);
        }
    }
    // Made relative like the stored paths; an absolute path would not match them.
    const std::wstring path = MakeRelativePath(item);
    return std::any_of(currentlyUsed.begin(), currentlyUsed.end(),
                       [&](const std::wstring& p) { return EqualNoCase(p, path); });
}

// Fills two parallel lists: a name has the same index as its path. Favourites are added after the
// library's own matches, and only in the Favorites category.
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
    if (!EqualNoCase(category, L"Favorites") || favoritesFolder.empty())
        return;
    PathList favorites;
    // These files only point to artwork, so the path each one names goes into the list instead of
    // its own.
    SuperFileMgr::Get().ListFilesOfKind(13, favoritesFolder, favorites);
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    for (const std::wstring& favorite : favorites) {
        const std::wstring target = ReadFavoriteFile(favorite);
        if (target.empty())
            continue;
        const ResourceInfoRow* row = nullptr;
        if (db)
            for (int kind : kinds)
                if ((row = db->Lookup(target, kind)) != nullptr)
                    break;
        // An excluded target is left out; one the database does not know is listed under its file
        // title.
        if (row && row->excluded)
            continue;
        paths.push_back(target);
        names.push_back(row ? GetDisplayName(target, *row) : GetFileTitle(target));
    }
}

// The extension becomes part of the name, so slate.jpg and slate.png get separate favourites,
// slate_jpg.fav and slate_png.fav.
std::wstring ArtBrowser::GetFavoriteFilePath(const std::wstring& item) const
{
    const PathParts parts = SplitPath(StripPathOptions(item));
    std::wstring ext = parts.ext;
    if (!ext.empty() && ext[0] == L'.')
        ext.erase(0, 1);
    return favoritesFolder + parts.name + L"_" + ext + L".fav";
}

void ArtBrowser::AddFavorite(const std::wstring& item)
{
    const std::wstring relative = MakeRelativePath(item) + L"\r\n";
    const std::u16string units = WideToUtf16(relative);
    // The byte-order mark of little-endian UTF-16; the loop then writes the low byte first, so the
    // letter d becomes 64 00.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : units) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    // Written beside and renamed over an older favourite, so a failure leaves that one whole.
    if (!WriteFileAtomically(NativePath(ResolvePath(GetFavoriteFilePath(item))), bytes.data(), bytes.size()))
        Log("Error writing the favourite of %s", WideToUtf8(ShownPath(item)).c_str());
}

void ArtBrowser::SetCategory(const std::wstring& newCategory)
{
    // Worked out before category is overwritten. A special category counts as changed each time,
    // since its contents can differ under the same name.
    const bool real = !EqualNoCase(newCategory, category) || ArtBrowserIsSpecial(category);
    category = newCategory;
    // Rebuilds without restoring, which would put the remembered category back over the new one.
    if (dirty)
        Rebuild(false);
    if (real) {
        if (m_grid)
            m_grid->Refresh();
        SaveClassState();
    }
}

void ArtBrowser::SelectItem(const std::wstring& path)
{
    // OnInitDialog passes the member itself as path; the new text is complete before it is
    // assigned.
    selection = path.empty() ? std::wstring() : MakeRelativePath(path);
    if (m_info)
        m_info->Show(selection);
    if (m_pathLine.HasWindow())
        m_pathLine.SetWindowText(selection.empty() ? std::wstring() : ShownPath(ResolvePath(selection)));
    if (m_ok.HasWindow())
        m_ok.EnableWindow(!selection.empty());
    // Saved at each selection and not only on OK, so a cancelled dialog leaves its last selection
    // remembered too.
    SaveClassState();
}

void ArtBrowser::OnCreate()
{
    Dialog::OnCreate();
    m_grid = std::make_unique<ArtThumbnails>(this);
    // Receives the category the constructor's Rebuild settled on.
    m_categories = std::make_unique<ArtCategories>(this, title, category);
    m_splitter = std::make_unique<HSplitter>();
    m_splitter->grip = LoadBitmapResource(8353);
    m_splitter->Create(this, {0, 0, 10, 6}, kSplitterId);
    // Stays hidden until OnInitDialog has the other controls ready.
    m_splitter->ShowWindow(false);
    m_info = std::make_unique<ArtInfo>(this);
}

bool ArtBrowser::OnInitDialog()
{
    m_pathLine.Create(this, {0, 0, 10, 10}, kPathLineId, L"");
    m_ok.Create(this, {0, 0, 10, 10}, IDOK, L"OK");
    m_cancel.Create(this, {0, 0, 10, 10}, IDCANCEL, L"Cancel");
    if (m_splitter)
        m_splitter->ShowWindow(true);
    // Comes after the controls are created, because it fills the path line and enables or disables
    // OK.
    SelectItem(selection);
    OnGetMinMaxInfo();
    PlaceWindow();
    Layout();
    if (m_info)
        m_info->ShowWindow(true);
    // Posted, not sent, so the buttons are placed once messages are handled again, with the pane
    // already at its final size.
    if (m_categories)
        m_categories->PostMessage(ArtCategories::kPlaceButtons, 0, 0);
    const bool result = Dialog::OnInitDialog();
    // Comes after the base class has run, so that the grid has the last word on the focus.
    if (m_grid)
        m_grid->SetFocus();
    return result;
}

// A stored placement wins. Otherwise the window is 50 smaller than the main window, at least 700 x
// 500, and centred on it: over 1920 x 1080 it becomes 1870 x 1030 at 25, 25.
void ArtBrowser::PlaceWindow()
{
    if (RestoreDialogPlacement(*this, "ArtBrowser"))
        return;
    // Around the main window; without one (tests) around the owner.
    Rect main{0, 0, 0, 0};
    Wnd* frame = Wnd::FromHandle(MainWindow());
    if (!frame)
        frame = m_owner;
    if (frame)
        main = frame->GetWindowRect();
    const int width = std::max(700, main.Width() - 50), height = std::max(500, main.Height() - 50);
    const int cx = (main.left + main.right) / 2, cy = (main.top + main.bottom) / 2;
    MoveWindow({cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height}, true);
}

void ArtBrowser::Layout()
{
    // Sizes can arrive before OnInitDialog has made the buttons; there is nothing to arrange until
    // then.
    if (!m_ok.HasWindow())
        return;
    Rect client = GetClientRect();
    const int least = BaseUnitsY(160, 8);
    // A floor under the working size keeps the arithmetic below sensible in a tiny window.
    client.right = std::max(client.right, client.left + least);
    client.bottom = std::max(client.bottom, client.top + least);
    // In base units, the row starts 17 above the bottom and is 14 high, and the content ends at
    // 20, which leaves 3 free above and below. OK spans 108 to 58 from the right edge and Cancel
    // 56 to 6.
    const int buttonTop = client.bottom - BaseUnitsY(17, 8), buttonHeight = BaseUnitsY(14, 8);
    const int okLeft = client.right - BaseUnitsX(108, 4), cancelLeft = client.right - BaseUnitsX(56, 4);
    m_ok.MoveWindow({okLeft, buttonTop, okLeft + BaseUnitsX(50, 4), buttonTop + buttonHeight}, true);
    m_cancel.MoveWindow({cancelLeft, buttonTop, cancelLeft + BaseUnitsX(50, 4), buttonTop + buttonHeight}, true);
    const int pathLeft = client.left + BaseUnitsX(4, 4);
    // The width of the client less 118 units, from a start at 4, ends 6 units short of the OK
    // button.
    m_pathLine.MoveWindow({pathLeft, buttonTop, pathLeft + client.right - BaseUnitsX(118, 4), buttonTop + buttonHeight},
                          true);
    const int contentBottom = client.bottom - BaseUnitsY(20, 8);
    const int panelRight = BaseUnitsX(148, 4);
    if (m_categories)
        m_categories->MoveWindow({client.left, client.top, client.left + panelRight, contentBottom}, true);
    const int right0 = std::min(client.right, panelRight);
    // The panel keeps its height at the bottom and the grid gets what remains; in a low window the
    // panel is cut at the top edge.
    const int infoTop = std::max(client.top, contentBottom - ArtInfoHeight);
    if (m_info)
        m_info->MoveWindow({right0, infoTop, client.right, contentBottom}, true);
    if (m_splitter) {
        // The same limits, 200 and 8 units above the content's bottom, are applied again in
        // OnCommand. The grip takes the 6 pixels above the panel.
        m_splitter->minimum = contentBottom - BaseUnitsY(200, 8);
        m_splitter->maximum = contentBottom - BaseUnitsY(8, 8);
        m_splitter->MoveWindow({right0, infoTop - 6, client.right, infoTop}, true);
    }
    if (m_grid)
        m_grid->MoveWindow({right0, client.top, client.right, std::max(client.top, infoTop - 6)}, true);
    Invalidate();
}

void ArtBrowser::OnSize(int cx, int cy)
{
    Dialog::OnSize(cx, cy);
    Layout();
}

bool ArtBrowser::OnCommand(int id, int code)
{
    if (id == kSplitterId && m_splitter && m_info) {
        const int contentBottom = GetClientRect().bottom - BaseUnitsY(20, 8);
        // The panel's height is the distance from the grip to the content's bottom: a bottom of
        // 560 and a grip at 300 give 260, then held within the limits.
        const int height = std::clamp(contentBottom - m_splitter->Position(), BaseUnitsY(8, 8), BaseUnitsY(200, 8));
        // Layout moves the splitter as well, so it runs only when the height has changed.
        if (height != ArtInfoHeight) {
            ArtInfoHeight = height;
            Layout();
        }
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void ArtBrowser::OnGetMinMaxInfo() { SetMinimumWindowSize(*this, kMinWidth, kMinHeight); }

// The placement has to be read while the window still exists. The flag, shared with OnDestroy,
// keeps it from being stored twice on one way down.
void ArtBrowser::DestroyWindow()
{
    if (HasWindow() && !m_placementSaved) {
        m_placementSaved = true;
        StoreDialogPlacement(*this, "ArtBrowser");
    }
    Dialog::DestroyWindow();
}

void ArtBrowser::OnDestroy()
{
    // The modal run may take the window down itself: the placement is kept all the same.
    if (!m_placementSaved) {
        m_placementSaved = true;
        StoreDialogPlacement(*this, "ArtBrowser");
    }
    Dialog::OnDestroy();
}

void ArtBrowser::OnOK()
{
    // Nothing chosen: the dialog stays, so that OK never hands back an empty path.
    if (selection.empty())
        return;
    // Records the final choice and category before the dialog ends, for the next browser with this
    // class id.
    SaveClassState();
    EndDialog(IDOK);
}

void ArtBrowser::ShowHelp() { TheUiHost().ShowContextHelp(); }
