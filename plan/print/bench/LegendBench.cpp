// The plant legend's table of 1,000 rows beside 1,000 bare text measures (what the table's
// layout costs over its texts alone), and the product legend's gathering over 10,000 objects
// beside the material list build it starts from.
#include "app/App.h"
#include "core/tests/TempFolder.h"
#include "document/Scene.h"
#include "objects/ObjectTable.h"
#include "plan/objects/LabelText.h"
#include "plan/print/CadPlantLegend.h"
#include "plan/print/CadQLegend.h"
#include "plan/print/MatList.h"
#include "plants/Plant.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A design of n plants, each of its own kind.
class LegendBenchDesign
{
public:
    // The order matters: the temporary folder becomes the home before the settings are made, and
    // the scene is the application's current one before the first plant joins it.
    explicit LegendBenchDesign(int n)
    {
        m_home.UseAsHome();
        m_settings = std::make_unique<Settings>();
        m_scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(m_scene);
        for (int i = 0; i < n; ++i) {
            auto* plant = static_cast<Plant*>(App::CreateControl(ClassIds::Plant));
            plant->CustCommon = L"Kind " + std::to_wstring(i);
            plant->CustBot = L"Genus species " + std::to_wstring(i);
            m_scene->AddObject(plant);
        }
    }
    // The body runs before the members go, so the settings and the temporary folder still exist
    // while the scene is let go and the pending controls are deleted. After that the settings are
    // destroyed before the folder, in reverse order of declaration.
    ~LegendBenchDesign()
    {
        App::SetScene(nullptr);
        ObjectTable::DeletePendingControls();
    }
    Scene* scene() const { return m_scene; }

private:
    TempFolder m_home;
    std::unique_ptr<Settings> m_settings;
    Scene* m_scene = nullptr;
};

// The design is built outside the timed loop, and the legend, declared after it, is destroyed
// first.
void BM_PlantLegendTable1000Rows(benchmark::State& state)
{
    LegendBenchDesign design(1000);
    CadPlantLegend legend;
    legend.NumColumns = 3;
    for (auto _ : state) {
        legend.BuildTable();
        benchmark::DoNotOptimize(legend.Drawing);
    }
}

// The strings are made beforehand in the pattern of the plants' botanical names, so the loop times
// the measuring and not the building of texts.
void BM_MeasureText1000(benchmark::State& state)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back(L"Genus species " + std::to_wstring(i));
    for (auto _ : state)
        for (const std::wstring& t : texts)
            benchmark::DoNotOptimize(MeasureText(t, 0, 24.0f, 0, 1.0f, false));
}

void BM_GatherProducts10000Objects(benchmark::State& state)
{
    LegendBenchDesign design(10000);
    CadQLegend legend;
    std::vector<MatListItem> rows;
    for (auto _ : state) {
        legend.GatherProducts(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

// The list is made inside the loop, so every pass fills an empty one, and its construction and
// destruction count in the time.
void BM_MaterialList10000Objects(benchmark::State& state)
{
    LegendBenchDesign design(10000);
    for (auto _ : state) {
        MatList list;
        design.scene()->BuildMaterialList(list);
        benchmark::DoNotOptimize(list.groups.data());
    }
}

} // namespace

// One iteration means a single pass with no averaging: whatever is set up on first use is part of
// the figure, and small differences between two runs say little.
BENCHMARK(BM_PlantLegendTable1000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MeasureText1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GatherProducts10000Objects)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MaterialList10000Objects)->Unit(benchmark::kMillisecond)->Iterations(1);
