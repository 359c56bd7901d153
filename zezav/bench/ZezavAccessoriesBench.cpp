// The photo objects' part of a frame: 50 accessories, 20 lights and 200 photo plants brought up
// to date and drawn through their photo cameras, with the photo shadows of the current set on
// beside off; a preview move of the accessory tool over a 200,000-triangle model (the model copy
// is taken again at every move) beside one model copy alone.
#include "catalog/tests/BoxModelFile.h"
#include "core/TextConv.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/Part.h"
#include "objects/DesignHost.h"
#include "render/Camera.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "zezav/ZezavAccessory.h"
#include "zezav/ZezavLight.h"
#include "zezav/ZezavPlant.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& BenchFolder()
{
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / "sodwick-zezav-bench";
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// A model file of boxes with about the triangle count asked for (12 per box).
std::wstring BoxesModel(const char* name, int triangles)
{
    const fs::path path = BenchFolder() / name;
    if (!fs::exists(path)) {
        Model model(L"bench");
        model.ResetParts();
        const int boxes = std::max(1, triangles / 12);
        const int side = int(std::ceil(std::sqrt(double(boxes))));
        Mesh mesh;
        for (int i = 0; i < boxes; ++i) {
            const float x = float(i % side) * 3.0f, z = float(i / side) * 3.0f;
            mesh.AddBox({x, 0, z, x + 2, 2, z + 2}, kIdentityMatrix, 1.0f, true);
        }
        std::vector<ModelMesh*> made;
        mesh.Finish(made, PlainMaterial(0.5f, 0.5f, 0.5f), true, true);
        model.Root()->AddMeshes(made);
        model.WriteFile(Utf8ToWide(path.string()), nullptr);
    }
    return Utf8ToWide(path.string());
}

// The plan view of a 300 by 200 photograph in a 1200 by 800 viewport.
std::unique_ptr<RenderContext> PlanView()
{
    Mat4 v = kIdentityMatrix;
    v.m[0] = 4.0f;
    v.m[5] = 0;
    v.m[6] = -1;
    v.m[8] = 0;
    v.m[9] = 4.0f;
    v.m[10] = 0;
    v.m[12] = -600.0f;
    v.m[13] = -400.0f;
    v.m[14] = 400.0f;
    Mat4 p = kIdentityMatrix;
    p.m[0] = 1.0f / (400.0f * 1.5f);
    p.m[5] = 1.0f / 400.0f;
    p.m[10] = 1e-5f;
    p.m[14] = 0.5f;
    const int32_t rect[4] = {0, 0, 1200, 800};
    return std::make_unique<RenderContext>(0, 1, nullptr, rect, CameraOfView(v), p, 1.0f, -50000.0f, 50000.0f, 3,
                                           nullptr, true);
}

void BM_PhotoObjectsFrame(benchmark::State& state)
{
    Settings settings;
    settings.ZezavTimeOfDay = 1;
    settings.ZezavShadows1 = state.range(0) != 0;
    const std::wstring fixture = BoxesModel("fixture.bfm", 240);
    const std::wstring accessory = BoxesModel("accessory.bfm", 2400);
    std::unique_ptr<RenderContext> plan = PlanView();
    RenderContext::Activate(plan.get());
    std::vector<std::unique_ptr<Object>> objects;
    for (int i = 0; i < 50; ++i) {
        auto a = std::make_unique<ZezavAccessory>(kNoHandle);
        a->LoadModel(accessory);
        a->Pos = {float(i % 10) * 30.0f, 0, float(i / 10) * 30.0f};
        objects.push_back(std::move(a));
    }
    for (int i = 0; i < 20; ++i) {
        auto l = std::make_unique<ZezavLight>(kNoHandle);
        l->LoadModel(fixture);
        l->Pos = {float(i % 10) * 30.0f + 15.0f, 0, float(i / 10) * 30.0f + 15.0f};
        objects.push_back(std::move(l));
    }
    for (int i = 0; i < 200; ++i) {
        auto p = std::make_unique<ZezavPlant>(kNoHandle);
        const float x = float(i % 20) * 15.0f, z = float(i / 20) * 20.0f;
        p->Setup({{x, 0, z + 10}, {x + 10, 0, z + 10}, {x + 10, 0, z}, {x, 0, z}}, std::vector<int>(4, 0),
                 ZezavPlant::kDefaultPicture, false, false, true, 0);
        objects.push_back(std::move(p));
    }
    for (auto& o : objects)
        o->Rebuild();
    for (auto _ : state) {
        for (auto& o : objects) {
            o->UpdateFrame();
            if (o->GetChangeMask()) {
                o->Rebuild();
                o->ClearChangeMask();
            }
            o->Draw();
        }
    }
    RenderContext::Activate(nullptr);
    state.SetLabel(state.range(0) ? "shadows on" : "shadows off");
}
BENCHMARK(BM_PhotoObjectsFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PreviewMoveOnALargeModel(benchmark::State& state)
{
    const std::wstring path = BoxesModel("large.bfm", 200000);
    ZezavAccessory preview(kNoHandle);
    float x = 0;
    for (auto _ : state) {
        // What the accessory tool does at every move: place, and take the model copy again.
        preview.Pos = {x, 0, 50};
        preview.Size = {0, 0, 0};
        preview.LoadModel(path);
        preview.UpdatePlacement();
        x = x > 200 ? 0 : x + 1;
    }
}
BENCHMARK(BM_PreviewMoveOnALargeModel)->Unit(benchmark::kMillisecond);

void BM_OneModelCopyAlone(benchmark::State& state)
{
    const std::wstring path = BoxesModel("large.bfm", 200000);
    for (auto _ : state) {
        Model* copy = TheDesignHost().LoadModelCopy(path);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_OneModelCopyAlone)->Unit(benchmark::kMillisecond);

} // namespace
