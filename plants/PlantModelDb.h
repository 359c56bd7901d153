#pragma once

// The plant model database: per plant file path its description and its variants (styles),
// read on first use and shared by every plant. User-interface thread only.
#include "plants/PlantInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Model;
class PlantModel;

struct PlantStyle
{
    int32_t age = 360;
    uint32_t seasons = 15;
    std::shared_ptr<Model> model;
    float heightFactor = 1.0f;
    std::vector<std::shared_ptr<Model>> leafModels;
};

class PlantModelEntry
{
public:
    explicit PlantModelEntry(const std::wstring& path) : info(path) {}

    void ClearStyles();
    // Reads the "plantstyle" variants of a ".bfm" file; a file without any shows whole.
    void LoadStyles();

    PlantInfo info;
    std::vector<std::unique_ptr<PlantStyle>> styles;
    bool ownsStyles = true;
    bool stylesLoaded = false;
};

class PlantModelDb
{
public:
    // The program's database; one is made on first use when start-up installed none.
    static PlantModelDb& Instance();
    static void SetInstance(PlantModelDb* db);

    // The entry of a path (made relative), created on first use; never null.
    PlantModelEntry* Get(const std::wstring& path);
    // Reads a known path's description again and drops its styles.
    void Refresh(const std::wstring& path);

private:
    struct NoCaseLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::vector<std::unique_ptr<PlantModelEntry>> m_entries;
    std::map<std::wstring, size_t, NoCaseLess> m_index;
};

// The age in months and season bits a "plantstyle" part name gives; false for other names.
bool ParsePlantStyleName(const std::wstring& name, int32_t& age, uint32_t& seasons);

// New variants for an instance, owned by the caller.
std::unique_ptr<PlantModel> MakeBfmPlantModel(PlantModelEntry& entry, int age, uint32_t seasons);
std::unique_ptr<PlantModel> MakeHdtPlantModel(PlantModelEntry& entry, int age, uint32_t seasons);
std::unique_ptr<PlantModel> MakePicturePlantModel(PlantModelEntry& entry);
