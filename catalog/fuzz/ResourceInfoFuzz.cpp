// Resource-information files (".inf") come with catalogs and with items users share: any bytes
// must read as a folder's descriptions and as one custom item's description without harm, and a
// custom item's description that reads must write and read back the same.
#include "app/App.h"
#include "catalog/ResourceInfoDb.h"
#include "core/Log.h"
#include "core/StringPool.h"
#include "document/PathUtils.h"
#include "document/fuzz/FuzzHome.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int kCustomDataFolder = 10;
constexpr int kModel = 2; // ".bfm"

// Every row found again by its file name, every named value and every category list.
void LookUpEverything(ResourceInfoDb& db)
{
    const std::vector<ResourceInfoFolder> folders = db.Folders();
    for (const ResourceInfoFolder& folder : folders) {
        const std::wstring name = GetInternedString(folder.folder);
        for (const ResourceInfoRow& row : folder.rows) {
            for (uint32_t column : folder.columns)
                folder.Value(row, GetInternedString(column));
            db.Lookup(name + GetInternedString(row.key) + L".bfm", folder.kind);
        }
        std::vector<std::wstring> categories;
        db.CollectCategories(name, folder.kind, categories);
    }
}

void CheckCustomItemWritesBack(const std::wstring& folder)
{
    ResourceInfoDb db;
    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* row = db.Lookup(folder + L"fuzz.bfm", kModel, &entry);
    if (!row)
        return;
    const ResourceInfoFolder first = *entry;
    if (!db.WriteInfoFile(folder + L"copy.inf", first))
        return;
    ResourceInfoDb other;
    const ResourceInfoRow* again = other.Lookup(folder + L"copy.bfm", kModel, &entry);
    // A description without a single value has nothing left to write.
    const bool empty = GetInternedString(row->displayName).empty() &&
                       std::all_of(row->values.begin(), row->values.end(),
                                   [](uint32_t v) { return GetInternedString(v).empty(); });
    if (!again) {
        if (!empty)
            std::abort();
        return;
    }
    if (again->values != row->values || again->displayName != row->displayName ||
        again->categories != row->categories || entry->columns != first.columns)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    const std::filesystem::path& home = FuzzHome();

    // A catalog folder's description file, as start-up reads it.
    WriteFuzzFile(home / "prog/data/fuzz/fuzz.inf", data, size);
    ResourceInfoDb db;
    if (db.ParseFile(L"data\\fuzz\\fuzz.inf", nullptr, nullptr))
        LookUpEverything(db);

    // One custom item's own description, read when the item is looked up.
    const std::wstring custom = App::DefaultFolders(kCustomDataFolder) + L"Plants\\";
    WriteFuzzFile(NativePath(custom + L"fuzz.inf"), data, size);
    CheckCustomItemWritesBack(custom);
    return 0;
}
