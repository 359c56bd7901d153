// A photo region rebuilt over an outline of 1,000 and 10,000 points, beside the triangulation of
// the same outline alone; 100 photo masks rebuilt after the background photograph changed.
#include "core/Tessellator.h"
#include "core/Vec3.h"
#include "zezav/ZezavMask.h"
#include "zezav/ZezavRegion.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A wavy closed outline over the lawn of the photograph.
std::vector<Vec3> Outline(int count)
{
    std::vector<Vec3> points;
    points.reserve(size_t(count));
    // The loop stops one step short of the full turn, so the first point is not repeated at the
    // end: with 1,000 points the last lies at 999/1000 of the circle.
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * float(i) / float(count);
        // Seventeen waves swing the radius between 54 and 66. It stays positive with one value per
        // angle, so the outline never crosses itself.
        const float r = 60.0f + 6.0f * std::sin(a * 17.0f);
        points.push_back({150.0f + r * std::cos(a), 0.0f, 70.0f + r * 0.8f * std::sin(a)});
    }
    return points;
}

void BM_RegionRebuild(benchmark::State& state)
{
    const std::vector<Vec3> outline = Outline(int(state.range(0)));
    ZezavRegion region(kNoHandle);
    region.SetupRegion(outline, std::vector<int>(outline.size(), 0), L"data\\region\\grass53.jpg",
                       false, false, 50, 50, 0, 0);
    for (auto _ : state) {
        // Marking and rebuilding are both timed; the outline stays the same, so each pass starts
        // from the same points.
        region.MarkChanged(1);
        region.Rebuild();
        benchmark::DoNotOptimize(region.GetBounds3D());
    }
}
BENCHMARK(BM_RegionRebuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RegionTriangulationAlone(benchmark::State& state)
{
    const std::vector<Vec3> outline = Outline(int(state.range(0)));
    for (auto _ : state) {
        // A new tessellator for each pass, so nothing carries over from the last one; making and
        // destroying it counts in the time.
        Tessellator tessellator;
        tessellator.Triangulate(&outline, 1);
        benchmark::DoNotOptimize(tessellator.indices.data());
    }
}
BENCHMARK(BM_RegionTriangulationAlone)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HundredMasksAfterNewBackground(benchmark::State& state)
{
    std::vector<std::unique_ptr<ZezavMask>> masks;
    for (int i = 0; i < 100; ++i) {
        auto mask = std::make_unique<ZezavMask>(kNoHandle);
        // Squares 15 wide at a spacing of 20 leave gaps of 5: mask 37 starts at x 140, z 60.
        const float x = float(i % 10) * 20.0f, z = float(i / 10) * 20.0f;
        mask->SetupMask({{x, 0, z}, {x + 15, 0, z}, {x + 15, 0, z + 15}, {x, 0, z + 15}},
                        std::vector<int>(4, 0));
        masks.push_back(std::move(mask));
    }
    // One pass covers all hundred masks, so the reported time is that of a hundred rebuilds.
    for (auto _ : state)
        for (auto& mask : masks) {
            mask->MarkChanged(1);
            mask->Rebuild();
        }
}
BENCHMARK(BM_HundredMasksAfterNewBackground)->Unit(benchmark::kMicrosecond);

} // namespace
