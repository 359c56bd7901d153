/*
 * Works out the folder of each kind from a table, creates those marked for it and keeps the
 * results for the program's run. DefaultFolders fills g_folders on first use unless that was done
 * before, and SetOwnDataFolders replaces two of its slots. One kind number indexes the table,
 * g_folders and the key list alike, so their order must agree with the numbers written out in this
 * code (6, 10 and 11).
 */
#include "document/DefaultFolders.h"

#include "core/AtomicFile.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/ProgramIdentity.h"
#include "platform/shell/KnownFolders.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace {
enum class Base { Pictures, Documents, CommonData, Desktop, Music };

struct FolderKind
{
    // Path below the base; for Documents the product's own folder comes in between.
    const wchar_t* subFolder;
    const wchar_t* key;
    Base base;
    bool created;
};

// The row number is the kind: row 6 is the samples folder, 10 custom data, 11 user data. A row
// inserted before these would shift them away from the numbers used below.
constexpr std::array<FolderKind, kFolderKinds> kKinds = {{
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

std::array<std::wstring, kFolderKinds> g_folders;
std::once_flag g_foldersMade;
} // namespace

namespace {
std::wstring DefaultFolderPath(int kind, std::wstring* key)
{
    const bool known = kind >= 0 && kind < kFolderKinds;
    // An unknown kind is treated as a plain Documents folder and leaves key untouched.
    const FolderKind entry = known ? kKinds[kind] : FolderKind{L"", L"", Base::Documents, false};
    if (key && known)
        *key = entry.key;
    std::wstring folder;
    std::wstring subFolder = entry.subFolder;
    if (entry.base == Base::Documents) {
        // With a product name of Demo, "Movies" becomes Demo\Movies and an empty subfolder becomes
        // Demo\, so subFolder is not empty for Documents from here on.
        subFolder = Product().ProductNameYear + L"\\" + subFolder;
        // At most 519 characters of the override are used. An empty one falls through to the
        // platform's folder, and failing that to the program's own.
        folder = Product().DocumentsOverride.substr(0, 519);
    }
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
} // namespace

// DefaultFolderPath just computes a path; creating is left to this function, so that
// InitDefaultFolders can ask about the samples folder without making it.
std::wstring GetDefaultFolder(int kind, std::wstring* key)
{
    std::wstring folder = DefaultFolderPath(kind, key);
    if (kind >= 0 && kind < kFolderKinds && kKinds[kind].created)
        CreateFolderTree(folder);
    return folder;
}

namespace {
constexpr int kSampleDesignsKind = 6;

// One shipped design written into the user's folder as a new file renamed into place; a bigger
// file than any sample is not one.
void CopySampleDesign(const std::filesystem::path& from, const std::filesystem::path& target)
{
    // This is 64 MiB, or 67108864 bytes; a file of exactly that size still passes.
    constexpr std::uintmax_t kMostBytes = 64u << 20;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(from, ec);
    if (ec || size > kMostBytes)
        return;
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // What was read must match the size found before, so that a file cut short or changed
    // meanwhile is not copied as half a design.
    if (in.bad() || bytes.size() != size)
        return;
    WriteFileAtomically(target, bytes.data(), bytes.size());
}

// A "Sample Landscapes" folder made at this start gets the sample designs shipped in the data
// folder that this program opens (its own design extension: the other program's samples there
// are no samples of this one); one the user later changes or removes there stays as the user
// left it.
void CopySampleDesigns(const std::wstring& folder)
{
    std::error_code ec;
    const std::filesystem::path from = NativePath(ProgramFolder() + L"data\\samples\\");
    // Read here rather than through the extension kept for the program's run, which the folders
    // (made before anything else asks for it) must not fix.
    const std::wstring own = L"." + LoadStr(9635);
    // When the folder can't be opened, the iterator starts at its end and the loop does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        if (!entry.is_regular_file(ec) ||
            !EqualNoCase(FromNativePath(entry.path().extension().string()), own))
            continue;
        const std::filesystem::path target = NativePath(folder) / entry.path().filename();
        if (!std::filesystem::exists(target, ec))
            CopySampleDesign(entry.path(), target);
    }
}
} // namespace

void InitDefaultFolders()
{
    std::error_code ec;
    // Must be asked before the loop below, which creates this very folder.
    const bool samplesNew = !std::filesystem::exists(NativePath(DefaultFolderPath(kSampleDesignsKind, nullptr)), ec);
    for (int kind = 0; kind < kFolderKinds; ++kind)
        g_folders[kind] = GetDefaultFolder(kind);
    if (samplesNew)
        CopySampleDesigns(g_folders[kSampleDesignsKind]);
}

void SetOwnDataFolders(const std::wstring& userData, const std::wstring& customData)
{
    // InitDefaultFolders writes all slots, so values set here before it runs are lost; those set
    // after it stay.
    g_folders[11] = userData;
    g_folders[10] = customData;
}

const std::wstring& DefaultFolders(int kind)
{
    // Other threads wait here until the first caller is done. A nonempty slot 11 is taken to mean
    // that the folders are set already; nothing is computed then, so their values are not
    // overwritten.
    std::call_once(g_foldersMade, [] {
        if (g_folders[11].empty())
            InitDefaultFolders();
    });
    static const std::wstring none;
    return kind >= 0 && kind < kFolderKinds ? g_folders[kind] : none;
}

const std::wstring& FolderKeys(int kind)
{
    // Built on the first call and kept, so the references handed out stay valid.
    static const std::array<std::wstring, kFolderKinds> keys = [] {
        std::array<std::wstring, kFolderKinds> all;
        for (int i = 0; i < kFolderKinds; ++i)
            all[i] = kKinds[i].key;
        return all;
    }();
    static const std::wstring none;
    return kind >= 0 && kind < kFolderKinds ? keys[kind] : none;
}

// The path utilities resolve stored references against these two folders.
const std::wstring& UserDataFolder() { return DefaultFolders(11); }
// Returns the slot itself, so a later SetOwnDataFolders shows through a reference already held.
const std::wstring& CustomDataFolder() { return DefaultFolders(10); }
