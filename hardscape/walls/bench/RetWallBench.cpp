// Rebuilding a 200-foot retaining wall with all eight accent rows, flat-topped, stepped and
// following the ground, beside the floor it cannot beat: the wall mesher alone on the same
// line. And its terrain cut at a reach of 20 and of 200 feet, beside the smoothing of the same
// rectangle alone.
#include "core/Mat4.h"
#include "hardscape/regions/WallBuilder.h"
#include "hardscape/walls/RetWall.h"
#include "objects/ObjectMaterial.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/ModelMesh.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "terrain/HeightGridOps.h"
#include "terrain/Terrain.h"
#include "terrain/VertexRect.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kWallLength = 2400.0f;

// A lot of gently rolling ground under the wall, for the heights the wall follows.
struct WallLot
{
    std::unique_ptr<Settings> settings = [] {
        auto s = std::make_unique<Settings>();
        s->TerrainResIndex = 3;
        return s;
    }();
    Terrain terrain;
    WallLot()
    {
        terrain.SetLotSize(3000, 3000);
        for (int r = 0; r < terrain.VertexCountZ(); ++r)
            for (int c = 0; c < terrain.VertexCountX(); ++c)
                terrain.HeightAt(c, r) = 12.0f * std::sin(float(c) * 0.05f) + 6.0f * std::cos(float(r) * 0.07f);
    }
};

// A wall of 25 control points of rising heights along x, every accent row on.
std::unique_ptr<RetWall> LongWall(bool stepped, bool autoHeight)
{
    std::vector<Vec3> points;
    for (int i = 0; i <= 24; ++i)
        points.push_back({300.0f + kWallLength * float(i) / 24.0f, 0, 1500.0f + 60.0f * std::sin(float(i))});
    auto wall = std::make_unique<RetWall>();
    wall->ApplyClassDefaults(points, std::vector<int>(points.size(), CurvePoint::Line), false);
    for (size_t i = 0; i < wall->GetShape()->curves[0]->points.size(); ++i)
        wall->GetShape()->curves[0]->points[i].data[0] = 24.0f + 6.0f * float(i % 5);
    for (size_t r = 0; r < wall->AccentRows.size(); ++r) {
        wall->AccentRows[r].Enabled = true;
        wall->AccentRows[r].Offset = 3.0f + 4.0f * float(r);
        wall->AccentRows[r].Height = 2.0f;
    }
    wall->Stepped = stepped;
    wall->AutoWallHeight = autoHeight;
    return wall;
}

void Rebuild(benchmark::State& state, bool stepped, bool autoHeight)
{
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    WallLot lot;
    RetWall::InitDefaultProps();
    std::unique_ptr<RetWall> wall = LongWall(stepped, autoHeight);
    for (auto _ : state) {
        wall->Rebuild();
        benchmark::DoNotOptimize(wall->GetTopHeight());
    }
}

void BM_RetWallRebuildFlatTop(benchmark::State& state) { Rebuild(state, false, false); }
void BM_RetWallRebuildStepped(benchmark::State& state) { Rebuild(state, true, false); }
void BM_RetWallRebuildAutoHeight(benchmark::State& state) { Rebuild(state, false, true); }

// The floor: the mesher alone over the same sampled line, no bands cut, nothing decided.
void BM_WallBuilderBuildAlone(benchmark::State& state)
{
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    WallLot lot;
    RetWall::InitDefaultProps();
    std::unique_ptr<RetWall> wall = LongWall(false, false);
    wall->Rebuild();
    const std::vector<Vec3> line = wall->FaceLine;
    const std::vector<uint8_t> corners = wall->CornerTypes, flags(line.size(), 1);
    const ObjectMaterial look(L"data\\retwall\\stone646.jpg");
    for (auto _ : state) {
        std::vector<ModelMesh*> body, caps;
        WallBuilder builder(look, look, look);
        builder.Build(12, 0, body, caps, false, 1, line, flags, 3, 2, nullptr, 0, false, false, corners, false);
        for (ModelMesh* m : body)
            DeleteModelMesh(m);
        for (ModelMesh* m : caps)
            DeleteModelMesh(m);
    }
}

void Cut(benchmark::State& state, float reach)
{
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    WallLot lot;
    RetWall::InitDefaultProps();
    std::unique_ptr<RetWall> wall = LongWall(false, false);
    wall->CutTerrain = true;
    wall->CutDist = reach;
    wall->CutTaper = 50;
    const VertexRect all{0, 0, lot.terrain.VertexCountX(), lot.terrain.VertexCountZ()};
    for (auto _ : state) {
        wall->PrepareTerrainEffect();
        wall->BuildTerrainOffsets(all);
        benchmark::DoNotOptimize(wall->CutWeights.data());
    }
    state.counters["cells"] = double((wall->CutCells[2] - wall->CutCells[0]) * (wall->CutCells[3] - wall->CutCells[1]));
}

void BM_RetWallCut240(benchmark::State& state) { Cut(state, 240); }
void BM_RetWallCut2400(benchmark::State& state) { Cut(state, 2400); }

// The floor of each cut: the four smoothing passes over a rectangle of the same size.
void Blur(benchmark::State& state, float reach)
{
    FakeDesignHost host;
    ScopedHost<DesignHost> guard(host);
    WallLot lot;
    RetWall::InitDefaultProps();
    std::unique_ptr<RetWall> wall = LongWall(false, false);
    wall->CutTerrain = true;
    wall->CutDist = reach;
    wall->PrepareTerrainEffect();
    const int w = wall->CutCells[2] - wall->CutCells[0], h = wall->CutCells[3] - wall->CutCells[1];
    std::vector<float> grid(size_t(std::max(w, 0)) * size_t(std::max(h, 0)), 0.5f);
    for (auto _ : state) {
        BlurHeightGrid(grid.data(), w, h, 4);
        benchmark::DoNotOptimize(grid.data());
    }
    state.counters["cells"] = double(grid.size());
}

void BM_BlurHeightGridCut240(benchmark::State& state) { Blur(state, 240); }
void BM_BlurHeightGridCut2400(benchmark::State& state) { Blur(state, 2400); }

} // namespace

BENCHMARK(BM_RetWallRebuildFlatTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetWallRebuildStepped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetWallRebuildAutoHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallBuilderBuildAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetWallCut240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetWallCut2400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurHeightGridCut240)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurHeightGridCut2400)->Unit(benchmark::kMillisecond);
