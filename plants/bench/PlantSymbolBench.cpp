// The image work of a plant's first plan symbol: the 2048 x 2048 top view made into the 1024 x
// 1024 symbol (alpha of the drawn pixels, blurred, cropped to what was drawn, resampled). Its
// render is a disc of leaves across most of the picture, as a tree from above is.
#include "plants/PlantSymbolCache.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<uint32_t> SymbolBenchCanopy(uint32_t side)
{
    std::vector<uint32_t> pixels(size_t(side) * side, 0);
    const double centre = side / 2.0, radius = side * 0.46;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            const double dx = x - centre, dy = y - centre;
            if (dx * dx + dy * dy < radius * radius && ((x * 7 + y * 13) % 11) != 0)
                pixels[size_t(y) * side + x] =
                    0xFF000000u | (40u + (x & 31)) << 0 | (90u + (y & 63)) << 8 | 30u << 16;
        }
    return pixels;
}

void BM_SymbolImageFrom2048(benchmark::State& state)
{
    const std::vector<uint32_t> render = SymbolBenchCanopy(2048);
    std::vector<uint32_t> symbol;
    for (auto _ : state) {
        MakeSymbolImage(render, 2048, symbol);
        benchmark::DoNotOptimize(symbol.data());
    }
}

// The symbol made ready for drawing as any loaded picture with alpha is: its mip chain, then
// block compression.
void BM_SymbolPictureMipsAndBlocks(benchmark::State& state)
{
    std::vector<uint32_t> symbol;
    MakeSymbolImage(SymbolBenchCanopy(2048), 2048, symbol);
    texkit::ScratchImage image;
    image.Initialize2D(texkit::kR8G8B8A8, 1024, 1024, 1, 1);
    const texkit::Image& top = image.GetImages()[0];
    for (uint32_t y = 0; y < 1024; ++y)
        std::memcpy(top.pixels + size_t(y) * top.rowPitch, &symbol[size_t(y) * 1024], 4096);
    for (auto _ : state) {
        texkit::ScratchImage chain, packed;
        const bool made =
            texkit::GenerateMipMaps(image, texkit::kFilterTriangle | texkit::kFilterSeparateAlpha,
                                    0, chain) &&
            texkit::Compress(chain, texkit::kBC3, 0.5f, packed);
        if (!made)
            state.SkipWithError("the symbol picture was not made");
        benchmark::DoNotOptimize(packed.GetImages());
    }
}

} // namespace

BENCHMARK(BM_SymbolPictureMipsAndBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SymbolImageFrom2048)->Unit(benchmark::kMillisecond)->Iterations(3);
