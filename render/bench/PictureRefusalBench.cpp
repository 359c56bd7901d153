// Refusing a picture whose header states far more than its bytes hold: a few hundred bytes
// claiming 16384 x 16384 must be turned away within a second (the floor), long before a
// gigabyte is allocated and filled.
#include "core/Log.h"
#include "platform/texkit/tests/HostilePictures.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Refuse(benchmark::State& state, const std::string& bytes)
{
    SetLogMuted(true);
    for (auto _ : state) {
        Texture texture(L"hostile", kTexCpuOnly);
        benchmark::DoNotOptimize(texture.LoadFromMemory(bytes.data(), bytes.size()));
    }
    state.counters["floor_ms"] = 1000;
}

void BM_RefuseHostilePng(benchmark::State& state) { Refuse(state, hostile::Png(16384, 16384)); }
void BM_RefuseHostileJpeg(benchmark::State& state) { Refuse(state, hostile::Jpeg(16384, 16384)); }
void BM_RefuseHeaderOnlyBmp(benchmark::State& state) { Refuse(state, hostile::Bmp(768, 12542)); }

} // namespace

BENCHMARK(BM_RefuseHostilePng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefuseHostileJpeg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefuseHeaderOnlyBmp)->Unit(benchmark::kMicrosecond);
