#pragma once

// The plant label wizard's choices, kept with the design's settings.
#include <cstdint>

class PersistStream;

struct PlantLabelSettings
{
    static constexpr uint32_t kStyleCount = 3;

    bool PLW_Common = true;
    bool PLW_Botanical = false;
    bool PLW_Key = false;
    bool PLW_Qty = true;
    bool PLW_AddLeft = true;
    bool PLW_AddRight = true;
    float PLW_LMargin = 120;
    float PRW_RMargin = 120;
    float PLW_MaxDist = 360;
    bool PLW_Picture = true;
    uint32_t PLW_LabelStyle = 0;
    // Lives only while the program runs: never saved with the design.
    bool GenerateNewKeys = false;
    uint32_t PLW_KeyFormat = 0;
    bool PLW_KeySortBot = true;
    bool PLW_UniqueCovers = true;

    // The block inside the design's settings section, "Version" 100 first.
    void Save(PersistStream& stream) const;
    // Missing keys take the block's own reading defaults; keys of blocks before version 100 are
    // read and ignored. A label style outside the three styles reads as style 0.
    void Load(PersistStream& stream);
};

// The same record as the program's settings hold it.
using PlantLabelOptions = PlantLabelSettings;
