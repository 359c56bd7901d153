// Rebuilding a long fence: the builder's whole run for a fence of 1,000 posts, flat and
// stepped, beside the floor it cannot beat, the bare welded mesh of the same posts, rails and
// boards placed at the same spots.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "hardscape/walls/FenceBuilder.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Shape.h"
#include "objects/tests/ProbedSurfaceHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPosts = 1000;
constexpr float kSpacing = 96.0f;

// Ground rising an inch every 48 along x.
struct Slope : FakeDesignHost
{
    bool SurfaceIsLevel(int) override { return false; }
    bool SurfaceHeight(float x, float, int, float& y) override
    {
        y = x / 48.0f;
        return true;
    }
};

// A model of one box mesh, like the fence's own pieces.
std::unique_ptr<Model> BoxModel(const Box3& box)
{
    auto model = std::make_unique<Model>(L"bench");
    model->ResetParts();
    Mesh mesh;
    mesh.AddBox(box, kIdentityMatrix, 1.0f / 24.0f, true);
    std::vector<ModelMesh*> made;
    mesh.Finish(made, Material(), true, true);
    model->Root()->AddMeshes(made);
    return model;
}

struct Models
{
    std::unique_ptr<Model> post = BoxModel({-1.75f, 0, -1.75f, 1.75f, 72, 1.75f});
    std::unique_ptr<Model> rail = BoxModel({0, -1.75f, -0.75f, 72, 1.75f, 0.75f});
    std::unique_ptr<Model> board = BoxModel({-3, 0, -0.375f, 3, 72, 0.375f});
    std::unique_ptr<Model> fence = std::make_unique<Model>(L"fence");
};

void Rebuild(benchmark::State& state, bool stepped)
{
    Slope slope;
    ScopedHost<DesignHost> ground(slope);
    Models models;
    Shape outline;
    outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {kSpacing * (kPosts - 1), 0, 0}}, {0, 0}, false);
    outline.Rebuild(2, 0.0f);
    const std::vector<ObjectHandle> gates;
    for (auto _ : state) {
        FenceBuilder builder;
        float length = 0.0f;
        builder.Build(models.fence.get(), models.board.get(), nullptr, models.post.get(), models.rail.get(), outline,
                      72, 0, false, nullptr, 6, 72, 1, 0, kSpacing, 8, 0, stepped, false, false, 2, gates, nullptr,
                      length);
        benchmark::DoNotOptimize(length);
    }
}

void BM_FenceRebuildFlat(benchmark::State& state) { Rebuild(state, false); }
void BM_FenceRebuildStepped(benchmark::State& state) { Rebuild(state, true); }

// The floor: the same pieces appended at the same places and welded once, with nothing decided.
void BM_FenceBareWeldedMesh(benchmark::State& state)
{
    Models models;
    const ModelMesh& post = *models.post->Root()->meshes[0];
    const ModelMesh& rail = *models.rail->Root()->meshes[0];
    const ModelMesh& board = *models.board->Root()->meshes[0];
    for (auto _ : state) {
        Mesh mesh;
        for (int p = 0; p < kPosts; ++p) {
            Mat4 m = kIdentityMatrix;
            Mat4Translate(m, kSpacing * float(p), 0, 0);
            mesh.AppendModelMesh(post, &m);
            if (p + 1 == kPosts)
                break;
            for (float y : {9.75f, 62.25f}) {
                Mat4 r = kIdentityMatrix;
                Mat4Scale(r, kSpacing / 72.0f, 1, 1);
                Mat4Translate(r, kSpacing * float(p), y, 0);
                mesh.AppendModelMesh(rail, &r);
            }
            for (int b = 0; b < 13; ++b) {
                Mat4 r = kIdentityMatrix;
                Mat4Translate(r, kSpacing * float(p) + 3.0f + 7.0f * float(b), 0, 1.25f);
                mesh.AppendModelMesh(board, &r);
            }
        }
        std::vector<ModelMesh*> made;
        mesh.Finish(made, Material(), true, true);
        for (ModelMesh* m : made)
            DeleteModelMesh(m);
    }
}

} // namespace

BENCHMARK(BM_FenceRebuildFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FenceRebuildStepped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FenceBareWeldedMesh)->Unit(benchmark::kMillisecond);
