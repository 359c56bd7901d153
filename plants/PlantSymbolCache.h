#pragma once

// The plan symbols made from plants' own models, seen from straight above, kept as DDS files
// below the custom-data folder ("symbol\cache\") so each is made once per model, season and
// material set. User-interface thread only.
#include <cstdint>
#include <string>
#include <vector>

class CustomMaterials;
class PlantInstance;
class Texture;

class PlantSymbolCache
{
public:
    static PlantSymbolCache& Instance();
    static void SetInstance(PlantSymbolCache* cache);

    // The symbol texture of the instance (the plant's 360-month one); never null while a
    // texture loader is installed.
    Texture* GetSymbol(const PlantInstance& instance, uint32_t seasons, const CustomMaterials* materials);
    // Renders the symbol, writes it to the path and returns it loaded.
    Texture* Render(const PlantInstance& instance, const std::wstring& path);

    // The cache file's path below the custom-data folder ("symbol\cache\plant\Maple_4_2_0.dds").
    static std::wstring CacheName(const std::wstring& modelPath, uint32_t seasons, uint64_t hash);

};

// The cached symbol picture from a top-view render: black is background, the alpha edge softened,
// cropped, squared and brought to 1024 x 1024, then sharpened. An empty render gives a clear
// picture.
void MakeSymbolImage(const std::vector<uint32_t>& render, uint32_t side, std::vector<uint32_t>& out,
                     uint32_t outSide = 1024);
