// A 200-point spline retaining wall with its coping rebuilt, beside the wall builder alone on the
// same sampled line; 1,000 facing picture billboards drawn for a camera that stands still (no
// part matrix may be rewritten) and for one that moves every frame.
#include "hardscape/regions/WallBuilder.h"
#include "objects/ObjectMaterial.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "shape/Shape.h"
#include "zezav/Picture.h"
#include "zezav/ZezavRetWall.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Points 1.5 apart in x, with z swinging between 40 and 80. A wave takes about 31 points, so 200
// points make a little over six waves.
std::vector<Vec3> ZwbCurve(int count)
{
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({float(i) * 1.5f, 0.0f, 60.0f + 20.0f * std::sin(float(i) * 0.2f)});
    return points;
}

void BM_SplineWallWithCoping(benchmark::State& state)
{
    const std::vector<Vec3> curve = ZwbCurve(200);
    ZezavRetWall wall;
    wall.SetupRetWall(curve, std::vector<int>(curve.size(), 1), false);
    for (auto _ : state) {
        wall.MarkChanged(1);
        wall.Rebuild();
        benchmark::DoNotOptimize(wall.GetBounds3D());
    }
}
BENCHMARK(BM_SplineWallWithCoping)->Unit(benchmark::kMicrosecond);

void BM_WallBuilderAlone(benchmark::State& state)
{
    const std::vector<Vec3> curve = ZwbCurve(200);
    ZezavRetWall wall;
    wall.SetupRetWall(curve, std::vector<int>(curve.size(), 1), false);
    // This untimed rebuild comes before the line is read, because the builder is fed the points
    // sampled into the shape, not the 200 points of the curve.
    wall.Rebuild();
    std::vector<Vec3> line = wall.GetShape()->poly.points;
    // Sized by the sampled line, not the curve: the builder gets one entry per sampled point here
    // and in the flags.
    std::vector<uint8_t> corners(line.size(), 0);
    for (auto _ : state) {
        // The meshes handed back belong to this loop, which deletes both lists; otherwise every
        // pass would leak its meshes. The deletion is part of the measured time.
        std::vector<ModelMesh*> meshes, caps;
        WallBuilder builder(wall.Material, wall.Material, wall.CapMaterial);
        builder.Build(6.0f, 0.0f, meshes, caps, false, 2, line, std::vector<uint8_t>(line.size(), 1), 2.0f, 0.0f,
                      nullptr, 0.0f, false, false, corners, false);
        benchmark::DoNotOptimize(meshes.data());
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
        for (ModelMesh* m : caps)
            DeleteModelMesh(m);
    }
}
BENCHMARK(BM_WallBuilderAlone)->Unit(benchmark::kMicrosecond);

void BM_ThousandFacingBillboards(benchmark::State& state)
{
    const bool moving = state.range(0) != 0;
    std::vector<std::unique_ptr<Picture>> pictures;
    for (int i = 0; i < 1000; ++i) {
        auto p = std::make_unique<Picture>();
        p->FaceViewer = true;
        // Forty to a row, 50 apart: picture 83 stands at x 150, z 100.
        p->Pos = {float(i % 40) * 50.0f, 0.0f, float(i / 40) * 50.0f};
        p->Rebuild();
        pictures.push_back(std::move(p));
    }
    const int32_t size[2] = {64, 64};
    RenderContext view(2, size);
    view.eye = {0, 60, -300};
    view.forward = {0, 0, 1};
    for (auto& p : pictures)
        p->FaceCamera(view);
    // Every picture has already faced the view once, so that first write stays out of the count
    // and a still camera should end with a difference of 0.
    uint64_t before = 0;
    for (auto& p : pictures)
        before += p->MatrixWrites();
    float turn = 0.0f;
    for (auto _ : state) {
        if (moving) {
            // Only the direction turns, by 0.01 radian a pass, while the eye stays put; the sine
            // and cosine keep its length at 1.
            turn += 0.01f;
            view.forward = {std::sin(turn), 0.0f, std::cos(turn)};
        }
        for (auto& p : pictures)
            p->FaceCamera(view);
    }
    uint64_t after = 0;
    for (auto& p : pictures)
        after += p->MatrixWrites();
    // The total over all passes, not a figure per pass: when the camera moves it grows with the
    // number of passes run.
    state.counters["matrix_writes"] = double(after - before);
}
BENCHMARK(BM_ThousandFacingBillboards)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
