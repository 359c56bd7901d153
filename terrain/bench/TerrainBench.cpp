#include "core/WaitCursor.h"
#include "core/tests/TempFolder.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kLot = 36000.0f;

// A modifier that raises a smooth hill over its square, so that tiles get real surface streams
// and normals vary.
class HillModifier : public Object
{
public:
    HillModifier(Terrain& terrain, float x0, float z0, float side) : m_terrain(terrain), m_box{x0, -50, z0, x0 + side, 50, z0 + side}
    {
        ClearChangeMask();
    }
    uint32_t GetUpdatePriority() const override { return 0x04000001; }
    bool AffectsTerrain() const override { return true; }
    Box3 GetBounds() const override { return m_box; }
    void ApplyToTerrain(const VertexRect&) override
    {
        const VertexRect r = m_terrain.GetCellRect({m_box.minX, m_box.minZ, m_box.maxX, m_box.maxZ});
        std::vector<float> deltas(static_cast<size_t>(r.Width()) * r.Height());
        for (int z = 0; z < r.Height(); ++z)
            for (int x = 0; x < r.Width(); ++x)
                deltas[x + z * r.Width()] = 40.0f * std::sin(3.14159f * x / r.Width()) * std::sin(3.14159f * z / r.Height());
        m_terrain.AddHeights(r, deltas.data());
    }

private:
    Terrain& m_terrain;
    Box3 m_box;
};

struct Lot
{
    Lot()
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        terrain.SetLotSize(kLot, kLot);
        list.push_back(&terrain);
    }
    void Run()
    {
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        for (auto& m : mods)
            m->ClearChangeMask();
    }
    HillModifier& Add(float x0, float z0, float side)
    {
        mods.push_back(std::make_unique<HillModifier>(terrain, x0, z0, side));
        list.push_back(mods.back().get());
        return *mods.back();
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    Terrain terrain;
    std::vector<std::unique_ptr<HillModifier>> mods;
    std::vector<Object*> list;
};

// The whole 36,000-inch lot rebuilt, as after a new lot size: reset, modifiers, normals, tiles,
// skirt and ring.
void BM_TerrainWholeLotRebuild(benchmark::State& state)
{
    Lot lot;
    lot.Add(0, 0, kLot);
    for (auto _ : state) {
        lot.terrain.MarkChanged(1);
        lot.Run();
    }
    state.counters["vertices"] = lot.terrain.VertexCount();
}
BENCHMARK(BM_TerrainWholeLotRebuild)->Unit(benchmark::kMillisecond);

// One modifier in the middle of the lot changed, covering the given percentage of its area.
void BM_TerrainLocalEdit(benchmark::State& state)
{
    Lot lot;
    const float side = kLot * std::sqrt(state.range(0) / 100.0f);
    HillModifier& hill = lot.Add((kLot - side) / 2, (kLot - side) / 2, side);
    lot.terrain.MarkChanged(1);
    lot.Run();
    for (auto _ : state) {
        hill.MarkChanged(1);
        lot.Run();
    }
}
BENCHMARK(BM_TerrainLocalEdit)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
