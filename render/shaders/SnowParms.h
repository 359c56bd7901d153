#pragma once

// The constants of the snow passes: where the map lies and, for the cover, how much snow lies.
struct Mat4;

struct SnowParms
{
    float worldToMap[16]; // transposed
    float texel = 1.0f / 1024;
    float height = 7200;
    float inverseDepth = 1.0f / 14400;
    float level;        // "SnowLevel" / 100
    float patchSize;    // "SnowPatchSize" / 100
    float patchDensity; // "SnowPatchDensity" / 100
    float patchScale = 1843.2f;
    float inversePatchScale = 1 / 921.6f;

    void Fill(const Mat4& worldToMap, int level, int patchSize, int patchDensity);
};
static_assert(sizeof(SnowParms) == 96);

// The flake program's 80 bytes: where the snow map lies, to tell flakes under a roof.
struct SnowflakeParms
{
    float worldToMap[16]; // transposed
    float texel = 1.0f / 1024;
    float height = 7200;
    float inverseDepth = 1.0f / 14400;
    float unused = 0;

    void Fill(const Mat4& worldToMap);
};
static_assert(sizeof(SnowflakeParms) == 80);
