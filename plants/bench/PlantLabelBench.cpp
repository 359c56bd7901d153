// The plant label wizard's Finish over thousands of plants runs beside the plant list it starts
// from; the plant list, merged, runs beside sorting as many entries alone.
#include "app/App.h"
#include "core/tests/TempFolder.h"
#include "document/Scene.h"
#include "objects/ObjectTable.h"
#include "plants/BuildPlantList.h"
#include "plants/Plant.h"
#include "plants/PlantLabelWizPage3.h"
#include "plants/PlantListEntry.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A design of n plants of the kinds over a 120 in square, each 4 in across.
class LabelBenchDesign
{
public:
    // Coordinates step by 37 and 53 modulo 120. Neither shares a factor with 120, so positions
    // repeat after 120 plants: plant 120 stands where plant 0 does, and 5,000 plants share 120
    // spots, 41 or 42 on each.
    LabelBenchDesign(int n, int kinds)
    {
        // The temporary home is in force before the Settings object is made and, as the first
        // member, is removed after it.
        m_home.UseAsHome();
        m_settings = std::make_unique<Settings>();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        for (int i = 0; i < n; ++i) {
            auto* plant = static_cast<Plant*>(App::CreateControl(ClassIds::Plant));
            const float x = float((i * 37) % 120), z = float((i * 53) % 120);
            // Both names carry the same number, i % kinds, so plants 0 and 100 of a hundred kinds
            // are alike in common and botanical name.
            plant->CustCommon = L"Kind " + std::to_wstring(i % kinds);
            plant->CustBot = L"Genus species" + std::to_wstring(i % kinds);
            plant->Pos = {x, 0, z};
            // The bounds are written by hand because the plants are not rebuilt here: 2 either
            // side of the position, and 10 high.
            plant->Bounds = {x - 2, 0, z - 2, x + 2, 10, z + 2};
            m_scene->AddObject(plant);
        }
    }
    // This body runs before the members go, so the settings and the home folder still exist while
    // pending objects are deleted.
    ~LabelBenchDesign()
    {
        App::SetScene(nullptr);
        ObjectTable::DeletePendingControls();
    }

private:
    TempFolder m_home;
    std::unique_ptr<Settings> m_settings;
    Scene* m_scene = nullptr;
};

void PlantLabelBenchFinish(benchmark::State& state, int kinds)
{
    LabelBenchDesign design(5000, kinds);
    PlantLabelSettings options;
    options.PLW_Picture = false;
    for (auto _ : state) {
        // The page is made afresh in each pass. Deleting the pending objects is inside the loop
        // too, so its cost is part of the figure.
        PlantLabelWizPage3 page(&options);
        benchmark::DoNotOptimize(page.CanFinish());
        ObjectTable::DeletePendingControls();
    }
}

// One kind puts all 5,000 plants under a single name; a hundred kinds give 50 plants to each.
void BM_LabelFinish5000OneKind(benchmark::State& state) { PlantLabelBenchFinish(state, 1); }
void BM_LabelFinish5000HundredKinds(benchmark::State& state) { PlantLabelBenchFinish(state, 100); }

void BM_PlantList5000(benchmark::State& state)
{
    LabelBenchDesign design(5000, 100);
    for (auto _ : state) {
        std::vector<PlantListEntry> list;
        BuildPlantList(list, 0, false, true, true, false, true, true, false);
        benchmark::DoNotOptimize(list.size());
    }
}

// The callers differ only in mode, so the gap between their figures is the cost of one order
// against the other.
void PlantLabelBenchList(benchmark::State& state, int mode)
{
    LabelBenchDesign design(10000, 100);
    for (auto _ : state) {
        std::vector<PlantListEntry> list;
        BuildPlantList(list, mode, true, true, true, true, true, true, true);
        benchmark::DoNotOptimize(list.size());
    }
}

void BM_PlantList10000MergedByCommonName(benchmark::State& state) { PlantLabelBenchList(state, 0); }
void BM_PlantList10000MergedByQuantity(benchmark::State& state) { PlantLabelBenchList(state, 4); }

// The floor of the list: its 10,000 entries sorted alone, made once outside the timing.
void BM_Sort10000Entries(benchmark::State& state)
{
    LabelBenchDesign design(10000, 100);
    std::vector<PlantListEntry> made;
    BuildPlantList(made, 0, true, true, true, true, true, true, false);
    // Reversed so that the sort is not handed the order BuildPlantList left.
    std::reverse(made.begin(), made.end());
    for (auto _ : state) {
        // Each pass sorts a fresh copy, since a list sorted in place would already be in order for
        // the next pass. The copy is timed with the sort.
        std::vector<PlantListEntry> list = made;
        std::stable_sort(list.begin(), list.end(), PlantListEntry::Less);
        benchmark::DoNotOptimize(list.size());
    }
}

} // namespace

// A fixed count of one keeps the library from running the function again to find its own count, so
// each large design is built once.
BENCHMARK(BM_LabelFinish5000OneKind)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LabelFinish5000HundredKinds)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlantList5000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlantList10000MergedByCommonName)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlantList10000MergedByQuantity)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sort10000Entries)->Unit(benchmark::kMillisecond)->Iterations(1);
