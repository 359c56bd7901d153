#pragma once

// The descriptions of library items read from the tab-separated ".inf" files of the data
// folders (and one file per item in the user's custom-data folder): display names, categories,
// further named values and exclusions, looked up by resource path. Texts are kept as interned
// ids (core/StringPool.h). User-interface thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ResourceInfoRow
{
    uint32_t key = 0;         // the described file's title, lower-cased
    uint32_t displayName = 0; // 0 when the file has no display-name column
    std::vector<uint32_t> categories;
    std::vector<uint32_t> values; // value i belongs to column i + 2
    uint8_t excluded = 0;
};

struct ResourceInfoFolder
{
    uint32_t folder = 0; // relative folder with its trailing backslash
    int32_t kind = -1;   // GetFileKind of the described items
    std::vector<uint32_t> columns;
    std::vector<ResourceInfoRow> rows; // ascending by key text

    // The value of a named column (no case), empty when the row has none.
    std::wstring Value(const ResourceInfoRow& row, std::wstring_view column) const;
};

// The one-item table the description writers fill, under the name they give it.
using ResourceInfoTable = ResourceInfoFolder;

class ResourceInfoDb
{
public:
    // The program's database, installed at start-up; null before.
    static ResourceInfoDb* Instance();
    static void SetInstance(ResourceInfoDb* db);

    // Reads every description file of the virtual file system, global definitions and
    // exclusions first.
    void Load();
    bool ParseFile(const std::wstring& path, ResourceInfoFolder* target, const std::wstring* resourcePath);
    // The row of the file, or null; *entry receives the folder entry holding it.
    const ResourceInfoRow* Lookup(const std::wstring& path, int kind, const ResourceInfoFolder** entry = nullptr);
    const ResourceInfoRow* LookupAnyKind(const std::wstring& path, const std::vector<int>& kinds,
                                         const ResourceInfoFolder** entry = nullptr);
    const std::vector<ResourceInfoRow>* FindFolder(const std::wstring& folder, int kind,
                                                   const ResourceInfoFolder** entry = nullptr);
    // Appends the categories of a folder entry that the list does not hold yet (no case).
    void CollectCategories(const std::wstring& folder, int kind, std::vector<std::wstring>& list);
    // Writes a one-row entry as the description file of one item.
    bool WriteInfoFile(const std::wstring& path, const ResourceInfoFolder& entry);

    const std::vector<ResourceInfoFolder>& Folders() const { return m_folders; }

private:
    ResourceInfoFolder* FindFolderEntry(uint32_t folder, int kind);
    uint32_t Define(uint32_t text) const;
    bool IsExcluded(uint32_t text) const;

    std::vector<ResourceInfoFolder> m_folders;
    ResourceInfoFolder m_perFile;
    std::vector<uint32_t> m_defineNames;
    std::vector<uint32_t> m_defineValues;
    std::vector<uint32_t> m_excludes;
};

// Whether a plant file is a high-detail plant: a tree description, or a model whose folder
// describes it in a "_VerdalisBfm" column with a number above 0.
bool HasVerdalisModel(const std::wstring& path);

// The description file of one item through the program's database (a private one before
// start-up installed it).
bool WriteResourceInfoFile(const std::wstring& path, const ResourceInfoTable& table);
