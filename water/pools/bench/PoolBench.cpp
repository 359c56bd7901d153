// The pool's rebuild and shell build for a rectangle and for a 64-point spline outline whose
// edges run through every kind, beside the slab builder and lofter alone over the same outline;
// and a pass over 20 pools in 5 overlapping pairs with one changed, which rebuilds it and its
// partner only.
#include "app/App.h"
#include "hardscape/buildings/Lofter.h"
#include "hardscape/regions/SlabBuilder.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "water/pools/Pool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<Vec3> Rectangle(float x, float z, float w, float l)
{
    return {{x, 0, z}, {x + w, 0, z}, {x + w, 0, z + l}, {x, 0, z + l}};
}

std::vector<Vec3> Oval(int points)
{
    std::vector<Vec3> out;
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * float(i) / float(points);
        out.push_back({240 + 200 * std::cos(a), 0, 300 + 140 * std::sin(a)});
    }
    return out;
}

void MakePool(Pool& pool, const std::vector<Vec3>& points, int pointType, bool everyKind)
{
    Shape drawn;
    drawn.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), pointType), true);
    pool.AssignShape(drawn, 0, nullptr);
    if (everyKind) {
        std::vector<CurvePoint>& p = pool.Outline().curves[0]->points;
        for (size_t i = 0; i < p.size(); ++i)
            p[i].data[1] = float((i / 8) % 7);
    }
}

void BuildOnce(Pool& pool)
{
    pool.Rebuild();
    pool.BuildWithOverlaps({&pool});
}

void BM_PoolRebuildAndBuild(benchmark::State& state)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Pool pool;
    if (state.range(0) == 0)
        MakePool(pool, Rectangle(0, 0, 240, 480), CurvePoint::Line, false);
    else
        MakePool(pool, Oval(64), CurvePoint::Spline, true);
    for (auto _ : state) {
        pool.MarkChanged(1);
        BuildOnce(pool);
        benchmark::DoNotOptimize(pool.GetModel());
    }
}
BENCHMARK(BM_PoolRebuildAndBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The two kernels the shell stands on, over the same outline, without the pool around them.
void BM_SlabAndLoftAlone(benchmark::State& state)
{
    const std::vector<Vec3> outline = state.range(0) == 0 ? Rectangle(0, 0, 240, 480) : Oval(64);
    const std::vector<uint8_t> edges(outline.size(), 1), corners(outline.size(), state.range(0) == 0 ? 1 : 0);
    Material material;
    const std::vector<MeshVertex> profile = {{{-12, -37, 0}, {-1, 0, 0}, 0, 0}, {{-12, -3, 0}, {-1, 0, 0}, 0, 0},
                                             {{0, -3, 0}, {1, 0, 0}, 0, 0}, {{0, -37, 0}, {1, 0, 0}, 0, 0}};
    for (auto _ : state) {
        SlabBuilder slab;
        std::vector<ModelMesh*> meshes;
        slab.Build(meshes, material, 12, 3, 1, outline, true, edges, 2, nullptr, 1.0f, true, nullptr, 0.0f, corners,
                   false, nullptr, false, false, false);
        Mesh wall;
        LoftSection section;
        section.mesh = &wall;
        section.first = 0;
        section.last = 3;
        Lofter lofter;
        LoftDistances distances;
        lofter.Build({section}, profile, slab.outline, slab.offsetOutline, slab.cornerFlags, true, 12, &distances);
        wall.Finish(meshes, material);
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
    }
}
BENCHMARK(BM_SlabAndLoftAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 20 pools, five of them spas in the corner of a pool; one spa changed: the pass rebuilds it and
// the pool under it, and the others keep their models.
void BM_PoolPassOneChanged(benchmark::State& state)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    // Made by the registry, so that their handles resolve as the pass needs.
    std::vector<Pool*> pools;
    for (int i = 0; i < 15; ++i) {
        pools.push_back(static_cast<Pool*>(App::CreateControl(Pool::kClassId)));
        MakePool(*pools.back(), Rectangle(float(i) * 600, 0, 240, 480), CurvePoint::Line, false);
    }
    for (int i = 0; i < 5; ++i) {
        pools.push_back(static_cast<Pool*>(App::CreateControl(Pool::kClassId)));
        MakePool(*pools.back(), Rectangle(float(i) * 600 + 180, 400, 120, 120), CurvePoint::Line, false);
        pools.back()->Height = 12;
    }
    std::vector<Pool*> list = pools;
    auto pass = [&] {
        std::stable_sort(list.begin(), list.end(), ComparePoolOrder);
        for (Pool* p : list)
            p->BuildWithOverlaps(list);
    };
    for (Pool* p : list)
        p->Rebuild();
    pass();
    // A pool whose model was made again has a new first mesh.
    auto firstMeshes = [&] {
        std::vector<const void*> out;
        for (Pool* p : pools) {
            Part* root = p->GetModel() ? p->GetModel()->Root() : nullptr;
            out.push_back(root && root->meshes.Count() ? root->meshes[0] : nullptr);
        }
        return out;
    };
    uint32_t frame = 1;
    int rebuilt = 0;
    for (auto _ : state) {
        const std::vector<const void*> before = firstMeshes();
        Pool& spa = *pools[15];
        spa.Rebuild();
        spa.RebuildFrame = ++frame;
        pass();
        const std::vector<const void*> after = firstMeshes();
        rebuilt = 0;
        for (size_t i = 0; i < before.size(); ++i)
            rebuilt += before[i] != after[i] ? 1 : 0;
    }
    state.counters["rebuilt"] = double(rebuilt);
    for (Pool* p : pools)
        App::DestroyControl(p);
}
BENCHMARK(BM_PoolPassOneChanged)->Unit(benchmark::kMillisecond);

} // namespace
