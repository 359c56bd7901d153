// The 3D program's pass after the growth dialog's OK: each of 500 plants takes the new growth
// and its full rebuild (beside it, photoplan_bench's slider step over 500 photo plants, which
// needs no pass). The plants name no model file here, so the pass is the rebuild's own work
// around the model: placement, symbol and bounds.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "plants/Plant.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kGrowthPassPlants = 500;

void BM_DesignerGrowthPass500(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    Settings settings;
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->NewDesign();
    std::vector<Plant*> plants;
    for (int i = 0; i < kGrowthPassPlants; ++i) {
        auto* plant = static_cast<Plant*>(App::CreateControl(ClassIds::Plant));
        plant->CustCommon = L"Boxwood";
        plant->Pos = {float(i % 25) * 16.0f, 0.0f, float(i / 25) * 16.0f};
        scene->AddObject(plant);
        plants.push_back(plant);
    }
    scene->Update();
    int months = 0;
    for (auto _ : state) {
        months = months == 24 ? 48 : 24;
        settings.PlantGrowth = months;
        for (Plant* plant : plants)
            plant->Rebuild();
    }
    state.counters["plants"] = double(plants.size());
    App::SetScene(nullptr);
    App::DestroyControl(scene);
    ObjectTable::DeletePendingControls();
}

} // namespace

BENCHMARK(BM_DesignerGrowthPass500)->Unit(benchmark::kMillisecond);
