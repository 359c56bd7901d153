// Retaining walls and edgings come from design files of any origin: whatever their keys say,
// each must read, build its meshes and its terrain cut on a lot, and end with bounded values.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "hardscape/walls/Edging.h"
#include "hardscape/walls/RetWall.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"
#include "terrain/VertexRect.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::wstring WallTextOf(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    return text;
}

// A small lot at a real resolution, made once: the cut works on its grid.
Terrain& FuzzLot()
{
    static Settings* settings = [] {
        auto* s = new Settings();
        s->TerrainResIndex = 3;
        return s;
    }();
    static Terrain* terrain = [] {
        auto* t = new Terrain();
        t->SetLotSize(480, 480);
        return t;
    }();
    (void)settings;
    return *terrain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    Terrain& lot = FuzzLot();
    if (size == 0)
        return 0;
    const std::wstring text = WallTextOf(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        RetWall wall;
        PersistStream in{std::wstring_view(text)};
        wall.Load(in);
        if (wall.CurAccentRow < 0 || wall.CurAccentRow > 7 || (wall.GetUpdatePriority() >> 24) != 0x04)
            std::abort();
        wall.Rebuild();
        if (wall.CutTerrain) {
            wall.PrepareTerrainEffect();
            const VertexRect rect{0, 0, lot.VertexCountX(), lot.VertexCountZ()};
            wall.BuildTerrainOffsets(rect);
            wall.ApplyToTerrain(rect);
            for (float w : wall.CutWeights)
                if (!(w >= 0.0f && w <= 1.0f))
                    std::abort();
        }
        const Vec3 d = wall.GetCutHandle(0);
        if (!std::isfinite(d.x) || !std::isfinite(d.z))
            std::abort();
        return 0;
    }
    Edging edging;
    PersistStream in{std::wstring_view(text)};
    edging.Load(in);
    edging.Rebuild();
    if (!std::isfinite(edging.GetTop()))
        std::abort();
    return 0;
}
