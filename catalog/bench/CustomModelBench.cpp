// A custom model of about a million triangles (a grid of 708 x 708 quads): building the editable
// mesh beside welding the same points alone, which is its floor; regenerating the model's meshes
// in 1, 9 and 64 material groups with 1, 2 and 8 groups built at once, beside the serial build;
// and saving the model as a blob beside writing the same bytes alone.
#include "app/App.h"
#include "catalog/CustomModel.h"
#include "core/WeldVertices.h"
#include "document/DynMemStream.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSide = 708; // 2 x 708 x 708 = 1,002,528 triangles

struct Grid
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// Every triangle with its own three corners, as converted and imported models hold them.
const Grid& MakeGrid()
{
    static Grid grid;
    if (!grid.indices.empty())
        return grid;
    grid.vertices.reserve(size_t(kSide) * kSide * 6);
    auto corner = [&](int i, int j) {
        grid.indices.push_back(uint32_t(grid.vertices.size()));
        grid.vertices.push_back({{float(i), 0, float(j)}, {0, 1, 0}, float(i) / kSide, float(j) / kSide});
    };
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            corner(i, j);
            corner(i, j + 1);
            corner(i + 1, j + 1);
            corner(i, j);
            corner(i + 1, j + 1);
            corner(i + 1, j);
        }
    return grid;
}

struct Design
{
    Design()
    {
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
    }
    ~Design() { App::SetScene(nullptr); }
    std::unique_ptr<CustomModel> Filled()
    {
        const Grid& g = MakeGrid();
        auto model = std::make_unique<CustomModel>();
        model->SetMeshes({CreateModelMesh(Material{}, g.indices, g.vertices, true)});
        model->Place({0, 0, 0}, 0);
        return model;
    }
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
};

Design& TheDesign()
{
    static Design design;
    return design;
}

void BM_BuildTris(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CustomModel> model = TheDesign().Filled();
        state.ResumeTiming();
        model->BuildTris();
        benchmark::DoNotOptimize(model->tris.size());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(MakeGrid().indices.size() / 3));
}
BENCHMARK(BM_BuildTris)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WeldPointsAlone(benchmark::State& state)
{
    const Grid& g = MakeGrid();
    for (auto _ : state) {
        state.PauseTiming();
        WeldableList<Vec3> points;
        points.Items.reserve(g.indices.size());
        std::vector<uint32_t> corners;
        corners.reserve(g.indices.size());
        for (uint32_t i : g.indices) {
            corners.push_back(uint32_t(points.Items.size()));
            points.Items.push_back(g.vertices[i].position);
        }
        state.ResumeTiming();
        WeldPoints(points, corners, 1e-5f);
        benchmark::DoNotOptimize(points.Items.size());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(g.indices.size() / 3));
}
BENCHMARK(BM_WeldPointsAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arguments: material groups, groups built at once (1 is the serial build).
void BM_RebuildMeshes(benchmark::State& state)
{
    static std::unique_ptr<CustomModel> model;
    if (!model) {
        model = TheDesign().Filled();
        model->BuildTris();
    }
    const int groups = int(state.range(0));
    for (size_t i = 0; i < model->tris.size(); ++i)
        model->tris[i]->metallic = float(int(i) % groups);
    for (auto _ : state)
        model->RebuildMeshes(int(state.range(1)));
    state.SetItemsProcessed(state.iterations() * int64_t(model->tris.size()));
}
BENCHMARK(BM_RebuildMeshes)
    ->ArgsProduct({{1, 9, 64}, {1, 2, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SaveCustomModel(benchmark::State& state)
{
    std::unique_ptr<CustomModel> model = TheDesign().Filled();
    for (auto _ : state) {
        PersistStream out;
        model->Save(out);
        benchmark::DoNotOptimize(out.Size());
    }
}
BENCHMARK(BM_SaveCustomModel)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor of saving: the blob lines of a model file of the same size, written alone.
void BM_WriteBinaryAlone(benchmark::State& state)
{
    std::unique_ptr<CustomModel> model = TheDesign().Filled();
    std::vector<uint8_t> bytes;
    {
        DynMemStream memory;
        model->GetModel()->Write(memory, nullptr);
        bytes = memory.Bytes();
    }
    for (auto _ : state) {
        PersistStream out;
        out.WriteBinary(bytes.data(), uint32_t(bytes.size()));
        benchmark::DoNotOptimize(out.Size());
    }
}
BENCHMARK(BM_WriteBinaryAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
