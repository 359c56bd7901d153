// A railing's rebuild: 50 control points over 5,000 in with model balusters, on level ground
// (balusters placed as instances) and on a slope (balusters cut to the rails), beside appending
// the same number of baluster copies into one mesh; the meshes left after merging are reported.
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/decks/Railing.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

float g_slope = 0.0f;

struct SlopeDesign : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return g_slope == 0.0f; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        y = g_slope * x;
        return true;
    }
    float GroundHeight(float x, float) override { return g_slope * x; }
};

void UseSourceData()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (const char* dir = std::getenv("SODWICK_SOURCE_DIR"); dir && *dir)
        SetProgramFolder(FromNativePath(dir));
    SuperFileMgr::Create();
}

// 50 control points of Line type along a gentle wave, 5,000 in long in x.
std::unique_ptr<Railing> MakeRailing()
{
    auto railing = std::make_unique<Railing>();
    std::vector<Vec3> points;
    for (int i = 0; i < 50; ++i) {
        const float x = 5000.0f * float(i) / 49.0f;
        points.push_back({x, 0, 60.0f * std::sin(float(i) * 0.7f)});
    }
    railing->GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), false);
    railing->style.DefaultBalusters = false;
    railing->style.BalusterWidth = 1.5f;
    railing->style.BalusterSpacing = 3.5f;
    railing->SetBalusterModel(L"data\\deck_fence\\baluster\\Spindle2.bfm");
    return railing;
}

void BM_RailingRebuild(benchmark::State& state)
{
    UseSourceData();
    SlopeDesign design;
    ScopedHost<DesignHost> guard{design};
    g_slope = state.range(0) ? 0.05f : 0.0f;
    const std::unique_ptr<Railing> railing = MakeRailing();
    for (auto _ : state) {
        railing->Rebuild();
        benchmark::ClobberMemory();
    }
    Model* model = railing->GetRailingModel();
    state.counters["meshes"] = model && model->Root() ? double(model->Root()->CountMeshes()) : 0.0;
    state.counters["children"] = model && model->Root() ? double(model->Root()->children.Count()) : 0.0;
    state.counters["length"] = railing->RailingLength;
    g_slope = 0.0f;
}
BENCHMARK(BM_RailingRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The balusters of that railing alone: as many copies of the model's meshes appended into one
// mesh, each under its own placement.
void BM_AppendBalusterCopies(benchmark::State& state)
{
    UseSourceData();
    SlopeDesign design;
    ScopedHost<DesignHost> guard{design};
    const std::unique_ptr<Railing> railing = MakeRailing();
    Model* baluster = railing->GetBalusterModel();
    std::vector<const ModelMesh*> meshes;
    if (baluster && baluster->Root())
        for (const ModelMesh* m : baluster->Root()->meshes)
            meshes.push_back(m);
    // About one baluster every 5 in: 5,000 / (3.5 + 1.5).
    const int count = 1000;
    for (auto _ : state) {
        Mesh mesh(false);
        for (int k = 0; k < count; ++k) {
            Mat4 at = kIdentityMatrix;
            Mat4Translate(at, 5.0f * float(k), 5.5f, 0.0f);
            for (const ModelMesh* m : meshes)
                mesh.AppendModelMesh(*m, &at);
        }
        benchmark::DoNotOptimize(mesh.indices.data());
    }
    state.counters["meshes"] = double(meshes.size());
}
BENCHMARK(BM_AppendBalusterCopies)->Unit(benchmark::kMillisecond);

} // namespace
