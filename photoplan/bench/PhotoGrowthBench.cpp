// What one step of the growth slider costs in the photo program: 500 photo plants held in their
// edit state take the design's new growth (marked, the design updated), with no pass after it;
// plants_bench measures the 3D program's rebuild pass over 500 plants beside it.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "plants/GrowthDlg.h"
#include "settings/Settings.h"
#include "zezav/ZezavPlant.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPhotoGrowthPlants = 500;

void BM_PhotoGrowthStep500(benchmark::State& state)
{
    App::SetShuttingDown(true); // no log file for the benchmark
    Settings settings;
    settings.PlantGrowth = 0;
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(scene);
    scene->NewDesign();
    for (int i = 0; i < kPhotoGrowthPlants; ++i) {
        auto* plant = static_cast<ZezavPlant*>(App::CreateControl(ClassIds::ZezavPlant));
        const float x = float(i % 25) * 16.0f, z = float(i / 25) * 16.0f;
        plant->Setup({{x, 0, z + 10}, {x + 10, 0, z + 10}, {x + 10, 0, z}, {x, 0, z}}, std::vector<int>(4, 0),
                     ZezavPlant::kDefaultPicture, false, false, true, 0.0f);
        plant->MatureAge = 360.0f;
        scene->AddObject(plant);
    }
    scene->Update();
    {
        GrowthDlg growth(scene);
        for (Object* object : scene->Objects())
            if (object && object->IsKindOf(ClassIds::ZezavPlant)) {
                object->BeginEdit();
                growth.objects.push_back(object->Handle());
            }
        int months = 0;
        for (auto _ : state) {
            months = months == 24 ? 48 : 24;
            growth.ApplyValue(months);
        }
        for (const ObjectHandle& handle : growth.objects)
            if (Object* object = Object::FromHandle(handle))
                object->EndEdit();
        state.counters["plants"] = double(growth.objects.size());
    }
    App::SetScene(nullptr);
    App::DestroyControl(scene);
    ObjectTable::DeletePendingControls();
}

} // namespace

BENCHMARK(BM_PhotoGrowthStep500)->Unit(benchmark::kMillisecond);
