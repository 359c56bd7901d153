#pragma once

// How heavy the open design is for the renderer (the "Design Statistics..." command): the
// triangles of every loaded model, the memory of every loaded texture and the lights that cast
// shadows; models of more than 100,000 triangles and those lights are marked in the view.
#include <cstdint>
#include <string>

struct Vec3;
class Object;
class ResMgr;
class Scene;

// Each of x, y and z a number strictly between -39999996 and 39999996.
bool IsFinitePoint(const Vec3& point);

struct DesignStatistics
{
    uint64_t triangles = 0;
    uint64_t textureBytes = 0;
    int shadowLights = 0;
    int heavyModels = 0;
};

// Bytes a texture of the size and format (its DXGI number) takes, mip levels left out,
// rounded to the nearest byte.
uint64_t TextureMemory(uint32_t width, uint32_t height, int format);
// "1048575" below 2^20 triangles, else "1.00 Million".
std::wstring TriangleCountText(uint64_t triangles);
// The message: the three totals, and the advice when anything was marked.
std::wstring DesignStatisticsText(const DesignStatistics& statistics);

// Empties the design's debug lines, then walks the model and texture tables in table order
// and the design's objects in list order, marking what is heavy.
DesignStatistics CollectDesignStatistics(Scene& scene, ResMgr& models, ResMgr& textures);

// Whether a light (or building light) has its shadows switched on; the lights install it.
// Without one no light counts.
inline bool (*lightCastsShadows)(const Object& light) = nullptr;
