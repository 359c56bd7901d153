// The pixel operations over a 4096 x 4096 picture, beside the floor: a plain copy of it.
#include "retoucher/Image.h"
#include "retoucher/PixelDiff.h"
#include "retoucher/PixelOps.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using retoucher::Image;

constexpr int kSide = 4096;

std::unique_ptr<Image> Picture()
{
    auto image = std::make_unique<Image>();
    if (!image->Create(kSide, kSide))
        std::abort();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            image->Row(y)[x] = uint32_t(x * 7 + y * 13) & 0xFFFFFF;
    return image;
}

void PlainCopy(benchmark::State& state)
{
    const auto source = Picture();
    auto target = Picture();
    for (auto _ : state) {
        std::memcpy(target->GetPixels(), source->GetPixels(), size_t(kSide) * kSide * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainCopy)->Unit(benchmark::kMillisecond);

void Blur(benchmark::State& state)
{
    const auto source = Picture();
    for (auto _ : state)
        benchmark::DoNotOptimize(source->Blur(nullptr, 16));
}
BENCHMARK(Blur)->Unit(benchmark::kMillisecond);

// The colour replacement: the similarity mask, its smoothing (tolerance 128: 9 passes) and the
// colourisation through it.
void ReplaceColorChain(benchmark::State& state)
{
    auto picture = Picture();
    Image mask;
    mask.Create(kSide, kSide);
    for (auto _ : state) {
        mask.FillSelected(nullptr, 0);
        mask.SimilarityMask(*picture, 0x406080, 128);
        mask.SmoothMask(int(128 / 255.0f * 14 + 2));
        picture->Colorize(mask, 0x00FF00, 0.5f);
    }
}
BENCHMARK(ReplaceColorChain)->Unit(benchmark::kMillisecond);

// A serpentine of one colour: every other row is a wall open at alternating ends, so the fill
// walks the longest path with the most spans the picture can hold.
void FloodFillWorstCase(benchmark::State& state)
{
    Image maze;
    maze.Create(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool wall = y % 2 == 1 && x != (y % 4 == 1 ? kSide - 1 : 0);
            maze.Row(y)[x] = wall ? 0xFFFFFF : 0x000000;
        }
    for (auto _ : state) {
        state.PauseTiming();
        auto target = maze.Clone();
        state.ResumeTiming();
        retoucher::FillContext context;
        retoucher::FloodFill(context, &maze, target.get(), 0x0000FF, 0, {0, 0}, nullptr, false);
        context.Release();
    }
}
BENCHMARK(FloodFillWorstCase)->Unit(benchmark::kMillisecond);

// Every ninth pixel changed: the most runs, each one pixel long.
void PixelDiffBuild(benchmark::State& state)
{
    const auto first = Picture();
    auto second = first->Clone();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; x += 9)
            second->Row(y)[x] ^= 1;
    retoucher::PixelDiff diff;
    for (auto _ : state)
        diff.Build(first.get(), second.get());
}
BENCHMARK(PixelDiffBuild)->Unit(benchmark::kMillisecond);

} // namespace
