// The stream's water build at three perimeters beside triangulating its vertices alone, one
// ripple step at three grid sizes beside a pass that steps nothing, and the heap allocations of
// a frame of 100 water elements once they are warm.
#include "core/Rect2.h"
#include "render/RenderContext.h"
#include "render/tests/FakeRenderHost.h"
#include "terrain/DelaunayTriangulation.h"
#include "water/features/StreamWater.h"
#include "water/features/WaterList.h"
#include "water/features/WaterSim.h"
#include "water/features/WaterStream.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Every heap allocation of this program is counted, so that a frame can say how many it made.
static std::atomic<long> g_waterBenchAllocations{0};

void* operator new(std::size_t size)
{
    g_waterBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The compiler takes these for a mismatch: they are the pair of the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A straight channel 60 in wide whose perimeter is the given length.
StreamWaterInput Channel(float perimeter)
{
    const float length = perimeter / 2 - 60;
    StreamWaterInput in;
    in.outline = {{100, 100}, {100 + length, 100}, {100 + length, 160}, {100, 160}};
    in.lotWidth = length + 200;
    in.lotDepth = 300;
    in.flowSamples = {{100, 130}, {100 + length, 130}};
    in.flowPlanLength = length;
    in.topologyHeight = -24;
    in.waterLevel = 50;
    in.ground = [](float x, float z, Vec3& n) {
        n = {0, 1, 0};
        return 0.01f * x + 0.02f * z;
    };
    return in;
}

void BM_StreamBuildWater(benchmark::State& state)
{
    const StreamWaterInput in = Channel(float(state.range(0)));
    StreamWaterMesh mesh;
    for (auto _ : state) {
        BuildStreamWaterMesh(in, mesh);
        benchmark::DoNotOptimize(mesh.indices.data());
    }
    state.counters["vertices"] = double(mesh.vertices.size());
}
BENCHMARK(BM_StreamBuildWater)->Arg(1000)->Arg(24000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StreamTriangulateAlone(benchmark::State& state)
{
    StreamWaterMesh mesh;
    BuildStreamWaterMesh(Channel(float(state.range(0))), mesh);
    std::vector<Vec3> points;
    Box3 box = {9999999, 0, 9999999, -9999999, 1, -9999999};
    for (const WaterVertex& v : mesh.vertices) {
        points.push_back({v.x, 0, v.z});
        box.minX = std::min(box.minX, v.x - 1), box.maxX = std::max(box.maxX, v.x + 1);
        box.minZ = std::min(box.minZ, v.z - 1), box.maxZ = std::max(box.maxZ, v.z + 1);
    }
    std::vector<int> triangles;
    for (auto _ : state) {
        std::vector<Vec3> copy = points;
        DelaunayTriangulation(box, copy, nullptr, triangles, nullptr);
        benchmark::DoNotOptimize(triangles.data());
    }
}
BENCHMARK(BM_StreamTriangulateAlone)->Arg(1000)->Arg(24000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct TickingHost : FakeRenderHost
{
    float now = 0;
    float SimulationTime() override { return now += 1.0f / 30.0f; }
};

void BM_WaterSimStep(benchmark::State& state)
{
    TickingHost host;
    ScopedHost<RenderHost> guard{host};
    RenderContext context;
    context.viewKind = 2;
    context.purpose = 1;
    RenderContext::Activate(&context);
    const float yards = float(state.range(0)) / 36.0f;
    WaterSim sim({0, 0, yards, yards}, true);
    for (auto _ : state) {
        sim.Step();
        benchmark::DoNotOptimize(sim.current);
    }
    RenderContext::Activate(nullptr);
    state.counters["cells"] = double(sim.cellsX) * sim.cellsY;
}
BENCHMARK(BM_WaterSimStep)->Arg(64)->Arg(512)->Arg(2048);

// A pass whose render does not step the simulations (a thumbnail): what is left is the call.
void BM_WaterSimEmptyPass(benchmark::State& state)
{
    RenderContext context;
    context.purpose = 0x4;
    RenderContext::Activate(&context);
    WaterSim sim({0, 0, 2048 / 36.0f, 2048 / 36.0f}, true);
    for (auto _ : state) {
        sim.Step();
        benchmark::DoNotOptimize(sim.current);
    }
    RenderContext::Activate(nullptr);
}
BENCHMARK(BM_WaterSimEmptyPass);

// One frame of a design's water: every element's buffers updated and drawn (the simulation
// stepped, its inputs taken). After the first frames have sized everything, a frame should
// take nothing from the heap.
void BM_WaterFrameAllocations(benchmark::State& state)
{
    TickingHost host;
    ScopedHost<RenderHost> guard{host};
    RenderContext context;
    context.viewKind = 2;
    context.purpose = 1;
    RenderContext::Activate(&context);
    std::vector<WaterVertex> v = {{0, 0, 0, 0xFFFFFFFFu, 0, 1, 0, 0, 0},
                                  {72, 0, 0, 0xFFFFFFFFu, 0, 1, 0, 2, 0},
                                  {0, 0, 72, 0xFFFFFFFFu, 0, 1, 0, 0, 2}};
    const uint32_t ix[3] = {0, 2, 1};
    WaterList list;
    for (int k = 0; k < 100; ++k)
        list.Add(std::make_unique<WaterStream>(v.data(), 3, ix, 3, Box3{0, 0, 0, 72, 0, 72}, 2, 0xFFFFFFFFu));
    for (int warm = 0; warm < 10; ++warm) {
        list.UpdateBuffers();
        list.Draw();
    }
    long frames = 0;
    const long before = g_waterBenchAllocations.load();
    for (auto _ : state) {
        list.UpdateBuffers();
        list.Draw();
        ++frames;
    }
    const long made = g_waterBenchAllocations.load() - before;
    RenderContext::Activate(nullptr);
    state.counters["allocations per frame"] = frames ? double(made) / double(frames) : 0.0;
    if (made != 0)
        state.SkipWithError("a warm frame of 100 water elements allocated");
}
BENCHMARK(BM_WaterFrameAllocations);

} // namespace
