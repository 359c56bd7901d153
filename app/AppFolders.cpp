// The default folders of App and their profile keys.
#include "app/App.h"
#include "app/ProductIdentity.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/shell/KnownFolders.h"

#include <array>
#include <filesystem>
#include <mutex>

namespace {
// Works out the default folder of each numbered kind from a table row, a system folder and the
// product's settings, and makes the folders whose row asks for it. GetDefaultFolderPath only
// builds the path, GetDefaultFolder also creates it, and InitDefaultFolders stores the results in
// g_folders, from which DefaultFolders hands out references. The first DefaultFolders call fills
// that table if InitDefaultFolders has not run yet. The kind is the row index throughout, and the
// profile keys come from the same rows.
enum class Base { Pictures, Documents, CommonData, Desktop, Music };

struct FolderKind
{
    const wchar_t* subFolder;
    const wchar_t* key;
    Base base;
    bool created;
};

// A row's position is its kind, so rows cannot be reordered or inserted midway: kind 6 is the
// sample landscapes, 10 the custom data and 11 the entry DefaultFolders tests. If kFolderKinds
// exceeded the rows, the last entries would hold null pointers, which std::wstring cannot be built
// from.
constexpr std::array<FolderKind, App::kFolderKinds> kKinds = {{
    {L"", L"LastDir_Material", Base::Pictures, false},
    {L"Sample Pictures", L"LastDir_Picture", Base::Documents, false},
    {L"Screen Shots", L"LastDir_Screenshot", Base::Documents, true},
    {L"Screen Shots", L"LastDir_OrthoView", Base::Documents, true},
    {L"Movies", L"LastDir_Movie", Base::Documents, true},
    {L"Landscapes", L"LastDir_Scene", Base::Documents, true},
    {L"Sample Landscapes", L"LastDir_SampleScene", Base::Documents, true},
    {L"", L"LastDir_Model", Base::Documents, false},
    {L"Material Lists", L"LastDir_MatList", Base::Documents, true},
    {L"Price Lists", L"LastDir_PriceList", Base::Documents, true},
    {L"Custom Data", L"LastDir_CustomData", Base::Documents, true},
    {L"", L"LastDir_Personal", Base::Documents, true},
    {L"", L"LastDir_Shape", Base::Documents, false},
    {L"", L"LastDir_Symbol", Base::Documents, false},
    {L"", L"LastDir_CommonData", Base::CommonData, true},
    {L"Landscapes\\AutoBackup", L"LastDir_AutoBackup", Base::Documents, true},
    {L"Plant Legends", L"LastDir_PlantLegend", Base::Documents, true},
    {L"Product Legends", L"LastDir_ProductLegend", Base::Documents, true},
    {L"", L"LastDir_GenericText", Base::Desktop, false},
    {L"", L"LastDir_HDTree", Base::Documents, true},
    {L"", L"LastDir_Dwg", Base::Documents, true},
    {L"", L"LastDir_Pdf", Base::Documents, true},
    {L"", L"LastDir_Elev", Base::Documents, true},
    {L"", L"LastDir_Sound", Base::Music, false},
    {L"", L"LastDir_Ies", Base::Documents, true},
    {L"", L"LastDir_Style", Base::Documents, false},
    {L"Graphics Settings", L"LastDir_GraphicsSettings", Base::Documents, true},
}};

std::wstring KnownFolder(Base base)
{
    shell::KnownFolder folder = shell::KnownFolder::Documents;
    switch (base) {
    case Base::Pictures: folder = shell::KnownFolder::Pictures; break;
    case Base::CommonData: folder = shell::KnownFolder::AppData; break;
    case Base::Desktop: folder = shell::KnownFolder::Desktop; break;
    case Base::Music: folder = shell::KnownFolder::Music; break;
    case Base::Documents: break;
    }
    const std::string path = shell::KnownFolderPath(folder);
    return path.empty() ? std::wstring() : FromNativePath(path);
}

std::array<std::wstring, App::kFolderKinds> g_folders;
std::once_flag g_foldersMade;
} // namespace

// Joins base and subfolder without creating the result, which InitDefaultFolders relies on for its
// existence test. An unknown kind leaves the key untouched and gives the product's folder below
// Documents.
static std::wstring GetDefaultFolderPath(int kind, std::wstring* key = nullptr)
{
    const bool known = kind >= 0 && kind < App::kFolderKinds;
    const FolderKind entry = known ? kKinds[kind] : FolderKind{L"", L"", Base::Documents, false};
    if (key && known)
        *key = entry.key;
    std::wstring folder;
    std::wstring subFolder = entry.subFolder;
    if (entry.base == Base::Documents) {
        subFolder = Product().ProductNameYear + L"\\" + subFolder;
        folder = Product().DocumentsOverride.substr(0, 519);
    }
    // The override applies to Documents kinds only; when it is empty the system folder is asked,
    // and the program's folder is the last resort.
    if (folder.empty())
        folder = KnownFolder(entry.base);
    if (folder.empty())
        folder = ProgramFolder();
    if (!subFolder.empty()) {
        AddTrailingBackslash(folder);
        folder += subFolder;
    }
    AddTrailingBackslash(folder);
    return folder;
}

// Computes the path afresh and does not read g_folders, so it also works before the table is
// filled.
std::wstring GetDefaultFolder(int kind, std::wstring* key)
{
    const std::wstring folder = GetDefaultFolderPath(kind, key);
    if (kind >= 0 && kind < App::kFolderKinds && kKinds[kind].created)
        CreateFolderTree(folder);
    return folder;
}

namespace {
constexpr int kSampleDesignsKind = 6;

// A "Sample Landscapes" folder made at this start gets the sample designs shipped in the data
// folder, each copied into a new file renamed into place: a design the user later changes or
// removes there stays as the user left it.
void CopySampleDesigns(const std::wstring& folder)
{
    std::error_code ec;
    const std::filesystem::path from = NativePath(ProgramFolder() + L"data\\samples\\");
    const std::filesystem::path to = NativePath(folder);
    // With the error code passed in, a samples folder that is missing gives an empty loop instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".swd")
            continue;
        const std::filesystem::path target = to / entry.path().filename();
        // A copy cut short leaves only the .copy.tmp name, not a partial .swd file.
        const std::filesystem::path temporary = to / (entry.path().filename().string() + ".copy.tmp");
        if (std::filesystem::exists(target, ec) ||
            !std::filesystem::copy_file(entry.path(), temporary, std::filesystem::copy_options::overwrite_existing, ec))
            continue;
        std::filesystem::rename(temporary, target, ec);
        if (ec)
            std::filesystem::remove(temporary, ec);
    }
}
} // namespace

void App::InitDefaultFolders()
{
    std::error_code ec;
    // Asked before the loop, because GetDefaultFolder creates the folder of kind 6; asked
    // afterwards, the folder would be there and no samples would be copied.
    const bool samplesNew = !std::filesystem::exists(NativePath(GetDefaultFolderPath(kSampleDesignsKind)), ec);
    for (int kind = 0; kind < kFolderKinds; ++kind)
        g_folders[kind] = GetDefaultFolder(kind);
    if (samplesNew)
        CopySampleDesigns(g_folders[kSampleDesignsKind]);
}

const std::wstring& App::DefaultFolders(int kind)
{
    std::call_once(g_foldersMade, [] {
        // Entry 11 stands for the whole table: its path holds at least a backslash once
        // InitDefaultFolders has run, so a table already filled is not built again.
        if (g_folders[11].empty())
            InitDefaultFolders();
    });
    static const std::wstring none;
    // An unknown kind gives an empty string here, unlike GetDefaultFolder, which falls back to the
    // product's folder.
    return kind >= 0 && kind < kFolderKinds ? g_folders[kind] : none;
}

const std::wstring& App::FolderKeys(int kind)
{
    static const std::array<std::wstring, kFolderKinds> keys = [] {
        std::array<std::wstring, kFolderKinds> all;
        for (int i = 0; i < kFolderKinds; ++i)
            all[i] = kKinds[i].key;
        return all;
    }();
    static const std::wstring none;
    return kind >= 0 && kind < kFolderKinds ? keys[kind] : none;
}

std::wstring App::DefaultFolderWithKey(int kind, std::string* profileKey)
{
    if (profileKey)
        *profileKey = WideToUtf8(FolderKeys(kind));
    return DefaultFolders(kind);
}
