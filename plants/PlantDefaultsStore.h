#pragma once

// The per-plant-file defaults of new plants, kept across runs in "temp\PlantDefaults.dat" below
// the user's custom-data folder. User-interface thread only.
#include "plants/PlantDefaultsEntry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class PlantDefaultsStore
{
public:
    // The program's store; one is made on first use when start-up installed none.
    static PlantDefaultsStore& Instance();
    static void SetInstance(PlantDefaultsStore* store);

    // The entry of a plant file (only its title counts), made from its description when absent.
    PlantDefaultsEntry& Get(const std::wstring& path);
    // Empties the store and reads the file; a missing file leaves the store as it is.
    void Load();
    // Writes every entry; false (and a log line) when the file cannot be written, the old one
    // then stays.
    bool Save() const;

    // Full path of the file; by default below the custom-data folder.
    std::wstring FilePath() const;
    void SetFilePath(const std::wstring& path) { m_filePath = path; }

    size_t Count() const { return m_entries.size(); }
    const PlantDefaultsEntry& At(size_t i) const { return *m_entries[i]; }

private:
    struct NoCaseLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    void Commit(const PlantDefaultsEntry& record);

    std::vector<std::unique_ptr<PlantDefaultsEntry>> m_entries;
    std::map<std::wstring, size_t, NoCaseLess> m_index;
    std::wstring m_filePath;
};

// The short key of a botanical name ("Abelia x grandiflora" -> "ABGR").
std::wstring MakePlantKey(const std::wstring& botanical);
// The same key under the name the plant label wizard gives it (its 4-letter ID format).
inline std::wstring MakeFourLetterId(const std::wstring& botanical) { return MakePlantKey(botanical); }
// The starting age, in months, of new plants of a file: from its tallest variant for models,
// three quarters of the mature age for pictures; at least 3.
float DefaultStartAge(const std::wstring& path);
