#pragma once

// The fixed table of the 46 shared default textures, named by id: each is loaded with its own
// flags on first use and then held for the rest of the run.
#include <cstdint>
#include <string>

class Texture;

class DefaultTextures
{
public:
    static constexpr int kCount = 46;
    enum Id {
        kEmpty = 0, kBlack = 2, kWhite = 3, kBump = 4, kBrdf = 7, kWaterWaves = 8, kNoise = 9, kNoiseRaw = 10,
        kDither = 11, kPreviewBack = 14, kFirstInterface = 15, kFirstLineType = 40
    };

    // The texture of the id, loaded on first use through the design host's shared textures;
    // null for an id outside the table or while the program has no textures.
    static Texture* Get(int id);
    static const wchar_t* Path(int id);
    static uint32_t Flags(int id);
    // Lets the held textures go (the program's end, or a test).
    static void ReleaseAll();
};
