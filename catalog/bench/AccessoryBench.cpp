// A design of 1,000 placed models on a lot of 250 x 250 feet: rebuilding all of them, as a change
// of the terrain asks, beside the floor of that work, one bare vertical probe of the design per
// model at the same places (each rebuild asks the design for the ground under its model once);
// and the placing tool following the cursor over it beside the bare pick of the point under the
// cursor that it starts from.
#include "app/App.h"
#include "catalog/Accessory.h"
#include "catalog/AddAccessoryTool.h"
#include "objects/properties/PropList.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/FrameTiming.h"
#include "core/PickQuery.h"
#include "core/tests/TempFolder.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kModels = 1000;

std::wstring WriteBench(const TempFolder& folder)
{
    const std::wstring path = (folder / "bench.bfm").wstring();
    WriteBoxModelFile(path, {-30, 0, -10, 30, 18, 10});
    return path;
}

// Each benchmark builds its own design ahead of its timed loop, so the setup is not measured.
struct Design
{
    Design()
    {
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        viewport.Resize(800, 600);
        view.SetViewport(&viewport);
        // Lengths are in inches: 3000 / 12 = 250 feet.
        scene->GetTerrain()->SetLotSize(3000, 3000);
        scene->GetGrid()->Build(scene->GetTerrain(), &scene->GetObjectList());
        const std::wstring path = WriteBench(folder);
        for (int k = 0; k < kModels; ++k) {
            // Scatters the models the same way in every run, between 50 and 2949: k = 1 gives x =
            // 7919 % 2900 + 50 = 2169 and z = 104729 % 2900 + 50 = 379. As 7919 and 2900 share no
            // factor, no two of the 1,000 models get the same x.
            const float x = float(k * 7919 % 2900) + 50, z = float(k * 104729 % 2900) + 50;
            points.push_back({x, 0, z});
            models.push_back(std::make_unique<Accessory>());
            models.back()->Setup(path, points.back(), {0, 0, 0}, {0, float(k % 360), 0}, 0, false, false, true);
            scene->AddObject(models.back().get());
        }
        // Update work that the new models cause in their first three frames is done here, not
        // inside a timed loop.
        for (int frame = 0; frame < 3; ++frame) {
            ++FrameCount;
            scene->Update();
        }
        // The eye hangs above the middle of the scattered models and looks straight down.
        view.cameras[0].eye = {1500, 6000, 1500};
        view.cameras[0].target = {1500, 0, 1500};
        view.currentView = 0;
        view.UpdateCamera();
        modelPath = path;
    }
    ~Design()
    {
        // The scene was given raw pointers, so the models leave it before the member vector
        // deletes them.
        for (auto& m : models)
            scene->RemoveObject(m.get());
        App::SetScene(nullptr);
    }
    // Declared first and so destroyed last, after the models that were set up from the file in it.
    TempFolder folder;
    std::unique_ptr<Settings> settings;
    Viewport viewport;
    View view;
    std::wstring modelPath;
    Scene* scene;
    std::vector<std::unique_ptr<Accessory>> models;
    std::vector<Vec3> points;
};

void BM_RebuildAccessoriesAfterTerrainChange(benchmark::State& state)
{
    Design design;
    for (auto _ : state)
        for (auto& m : design.models) {
            // Marked anew in every pass, so that each Rebuild meets a changed model, not just the
            // first one.
            m->MarkChanged(1);
            m->Rebuild();
        }
    state.SetItemsProcessed(state.iterations() * kModels);
}
BENCHMARK(BM_RebuildAccessoriesAfterTerrainChange)->Unit(benchmark::kMillisecond);

void BM_BareGroundProbesAtTheModels(benchmark::State& state)
{
    Design design;
    for (auto _ : state)
        for (size_t k = 0; k < design.points.size(); ++k) {
            const Vec3& p = design.points[k];
            PickQuery q;
            // The ray falls 14,400 inches straight down through the model's own x and z. A fresh
            // query per probe keeps an earlier hit from carrying over.
            PickQuery::Init(q, {p.x, 7200, p.z}, {p.x, -7200, p.z}, 0x90000, &SnapSurfaceFilter, nullptr,
                            design.models[k].get(), 0);
            design.scene->PickRay(q);
            benchmark::DoNotOptimize(q.Hit);
        }
    state.SetItemsProcessed(state.iterations() * kModels);
}
BENCHMARK(BM_BareGroundProbesAtTheModels)->Unit(benchmark::kMillisecond);

// The cursor's path: a sweep across the view.
const int kCursor[8][2] = {{100, 100}, {200, 150}, {300, 200}, {400, 250}, {500, 300}, {600, 350}, {700, 400}, {400, 500}};

void BM_TrackCursor(benchmark::State& state)
{
    Design design;
    Accessory::RegisterDefaults();
    PropList& defaults = Accessory::DefaultProps();
    // The default properties are shared state that outlives this benchmark, so a copy is kept here
    // and put back at the end.
    const PropList saved = defaults;
    defaults.Set(Prop(13, design.modelPath, 6, L"Model", Accessory::kModelFolder, L"", Accessory::kClassId, 0));
    AddAccessoryTool tool;
    Accessory preview;
    tool.preview = &preview;
    int k = 0;
    for (auto _ : state) {
        tool.TrackCursor(kCursor[k][0], kCursor[k][1]);
        // Neighbouring entries of the path differ, also from the last back to the first, so no
        // call repeats the cursor position before it.
        k = (k + 1) % 8;
        benchmark::DoNotOptimize(preview.pos);
    }
    // The preview is declared after the tool and so destroyed before it; the pointer is cleared
    // while both still exist.
    tool.preview = nullptr;
    defaults = saved;
}
BENCHMARK(BM_TrackCursor)->Unit(benchmark::kMicrosecond);

void BM_BarePickPoint(benchmark::State& state)
{
    Design design;
    const AddAccessoryTool tool;
    int k = 0;
    for (auto _ : state) {
        Vec3 point{0, 0, 0};
        // Mode and mask come from the tool itself, so this pick runs with the tool's settings and
        // the difference to BM_TrackCursor is what tracking adds.
        design.view.PickPoint(kCursor[k], point, nullptr, tool.PickMode(), tool.PickMask());
        k = (k + 1) % 8;
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_BarePickPoint)->Unit(benchmark::kMicrosecond);

} // namespace
