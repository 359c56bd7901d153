// Saving a user model: an imported model of 100,000 triangles saved into a design of 5,000
// objects (each told that the file changed) beside writing the model file alone, its floor; and
// one refresh of the import wizard's size page beside framing the preview camera alone.
#include "app/App.h"
#include "catalog/custom/ModelWizPage2.h"
#include "catalog/custom/ModelWizPage3.h"
#include "catalog/custom/SaveCustomModel.h"
#include "core/Mat4.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "platform/window/WindowHandle.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kUserModelBenchSide = 224; // 2 x 224 x 224 = 100,352 triangles
constexpr int kUserModelBenchObjects = 5000;

// Adds up path lengths so that each notification does a little work with a visible result;
// reloading a real object's model is not part of the measurement.
class UserModelBenchObject : public Object
{
public:
    void OnModelFileChanged(const std::wstring& path) override { seen += path.size(); }
    size_t seen = 0;
};

// A model of one grid mesh, every triangle with its own corners, as converters write them.
std::unique_ptr<Model> UserModelBenchGrid()
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Adds a new vertex for every index, so the indices simply count up and no two triangles share
    // a corner: 224 x 224 cells with 6 corners give 301,056 vertices.
    auto corner = [&](int i, int j) {
        indices.push_back(uint32_t(vertices.size()));
        vertices.push_back({{float(i), 0, float(j)}, {0, 1, 0}, 0, 0});
    };
    for (int i = 0; i < kUserModelBenchSide; ++i)
        for (int j = 0; j < kUserModelBenchSide; ++j) {
            // Two triangles per cell, both using the diagonal from (i, j) to (i + 1, j + 1).
            corner(i, j);
            corner(i, j + 1);
            corner(i + 1, j + 1);
            corner(i, j);
            corner(i + 1, j + 1);
            corner(i + 1, j);
        }
    auto model = std::make_unique<Model>(L"grid");
    model->ResetParts();
    model->Root()->AddMeshes({CreateModelMesh(Material{}, indices, vertices, true)});
    return model;
}

// The design the benchmarks share. The temporary home must be in use before the folders and
// settings are made, and the scene must exist before the objects join it.
struct UserModelBenchDesign
{
    UserModelBenchDesign()
    {
        home.UseAsHome();
        App::InitDefaultFolders();
        windows = StartWindowSystem();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
        for (int i = 0; i < kUserModelBenchObjects; ++i) {
            // The scene gets plain pointers; the vector owns the objects and has to keep them as
            // long as the scene lists them.
            objects.push_back(std::make_unique<UserModelBenchObject>());
            scene->AddObject(objects.back().get());
        }
        model = UserModelBenchGrid();
    }
    TempFolder home;
    bool windows = false;
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<UserModelBenchObject>> objects;
    std::unique_ptr<Model> model;
};

UserModelBenchDesign& UserModelBenchTheDesign()
{
    // Built on first use and never destroyed, so its cost stays out of the later benchmarks and no
    // teardown runs at exit.
    static UserModelBenchDesign& design = *new UserModelBenchDesign();
    return design;
}

void BM_SaveCustomModel(benchmark::State& state)
{
    UserModelBenchDesign& design = UserModelBenchTheDesign();
    // Saving draws a thumbnail, which needs the window system; without one the benchmark is
    // skipped instead of timing a different path.
    if (!design.windows) {
        state.SkipWithError("no window system for the thumbnail");
        return;
    }
    const std::wstring path = GetKindFolder(0) + L"Grid.bfm";
    // Runs the import path on the same model and file name in every iteration, without deleting
    // objects or moving textures.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SaveCustomModel(0, path, {design.model.get()}, nullptr, nullptr, false, true, false, false));
    // One item is one object told of the change, so the reported rate is objects per second, not
    // triangles.
    state.SetItemsProcessed(state.iterations() * kUserModelBenchObjects);
}
BENCHMARK(BM_SaveCustomModel)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: the model file alone.
void BM_WriteModelFileAlone(benchmark::State& state)
{
    UserModelBenchDesign& design = UserModelBenchTheDesign();
    // A name of its own keeps this file apart from the one BM_SaveCustomModel writes.
    const std::wstring path = GetKindFolder(0) + L"GridAlone.bfm";
    CreateFolderTree(GetKindFolder(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(design.model->WriteFile(path, nullptr));
}
BENCHMARK(BM_WriteModelFileAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SizePageRefresh(benchmark::State& state)
{
    UserModelBenchDesign& design = UserModelBenchTheDesign();
    // The source file is written once, on the first call, and outside the timed loop.
    static const std::wstring source = [&] {
        const std::wstring path = GetKindFolder(0) + L"GridSource.bfm";
        CreateFolderTree(GetKindFolder(0));
        design.model->WriteFile(path, nullptr);
        return path;
    }();
    ModelWizPage2 kinds;
    ModelWizPage3 page(&kinds);
    if (!page.LoadSourceModel(source)) {
        state.SkipWithError("the source did not load");
        return;
    }
    // A turn about one axis, set straight in the page's texts, so that Refresh has more than an
    // unrotated model to handle.
    page.texts[ModelWizPage3::kRotY] = L"30";
    for (auto _ : state)
        page.Refresh();
}
BENCHMARK(BM_SizePageRefresh)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: framing the bounds of the same model alone.
void BM_FitCameraToBoxAlone(benchmark::State& state)
{
    UserModelBenchDesign& design = UserModelBenchTheDesign();
    // The bounds are worked out before the loop; only the framing itself is timed.
    design.model->UpdateMatrices();
    const Box3 box = design.model->GetBounds();
    const int viewport[4] = {0, 0, 320, 156};
    for (auto _ : state) {
        Vec3 eye, target;
        FitBoxInView(box, kIdentityMatrix, viewport, 1.0f, 1, 1, eye, target);
        benchmark::DoNotOptimize(eye);
    }
}
BENCHMARK(BM_FitCameraToBoxAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
