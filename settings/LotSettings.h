#pragma once

// The design settings that size the lot and its terrain grid: the print scale, the drawing
// size on paper and the terrain resolution. They are design settings of the one settings
// object; until that object carries them they live here, reached through one accessor.
struct LotSettings
{
    float PrintScaleWorld = 120.0f;  // 120 : 1 is one inch of paper for ten feet
    float PrintScalePaper = 1.0f;
    float DrawingSize[2] = {25.0f, 25.0f};
    // 0 Auto, 1 Flat (topology disabled), 2 Low, 3 Medium, 4 High.
    int TerrainResIndex = 0;
};

LotSettings& GetLotSettings();

// The lot that page set-up derives from the settings: print scale times drawing size, each
// side clamped to 120 .. 36000 inches.
void ComputeLotSize(const LotSettings& settings, float& width, float& length);
